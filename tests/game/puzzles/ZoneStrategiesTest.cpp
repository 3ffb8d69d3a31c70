/*
 * Drives zoom zones made by the strategy registry and the end-of-game scene, mostly by tapping
 * nodes and letting time pass, and checks what follows: a window, a hint, a change of location, an
 * opened link. Services that would reach outside the test, such as game navigation and the device
 * platform, are replaced in the ServiceProvider by recording or fixed ones. ServiceStandIns must
 * be built before the first replacement, as it keeps the services it finds and puts them back when
 * the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/app/Device.h"
#include "engine/core/Director.h"
#include "hints/ZoomZoneState.h"
#include "platform/StoreLinks.h"
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/composit_on_one_window/CompositStrategy.h"
#include "puzzles/end_game_scene/StrategyEndScene.h"
#include "puzzles/next_location/StrategyZoomZoneNextLocation.h"
#include "game/puzzles/RoomTestSupport.h"
#include "windows/CacheWindow.h"

namespace {

class RecordingGameService : public IGameService {
public:
    // Notes the request and stays in the room, so a test can tap on and count the calls.
    void goNextLocation(const std::string& id) const override { locations.push_back(id); }
    void goBackLocation() const override {}
    void onLooseGame() const override {}
    int32_t getCurrentLevelNumber() const override { return 1; }
    // mutable because the interface makes goNextLocation const while the call still has to be
    // recorded.
    mutable std::vector<std::string> locations;
};

class FixedPlatform : public IServiceDevicePlatform {
public:
    explicit FixedPlatform(bool online) : online_(online) {}
    bool isInternetAvailable() const override { return online_; }

private:
    bool online_;
};

// A non-null executor with no effect; the composite test needs one in place to see it replaced by
// null.
class NullExecutorForTest : public IExecutorHint {
public:
    void executeHint(engine::Node* /*windowRoot*/) override {}
};

// The services the tests stand in for, put back afterwards.
class ServiceStandIns {
public:
    ServiceStandIns()
        : game_(ServiceProvider::getInstance().getGameService()),
          platform_(ServiceProvider::getInstance().getDevicePlatform()) {}
    ~ServiceStandIns() {
        ServiceProvider::getInstance().setGameService(game_);
        ServiceProvider::getInstance().setDevicePlatform(platform_);
    }

private:
    std::shared_ptr<IGameService> game_;
    std::shared_ptr<IServiceDevicePlatform> platform_;
};

class ZoneStrategies : public puzzle_test::RoomTest {
protected:
    // Members are set up before this body runs, so standIns has already kept the previous game
    // service when game takes its place.
    ZoneStrategies() { ServiceProvider::getInstance().setGameService(game); }

    ServiceStandIns standIns;
    std::shared_ptr<RecordingGameService> game = std::make_shared<RecordingGameService>();
};

// The strategy inside the blocking decorator that wraps every registered factory.
std::shared_ptr<IStrategyZoomZone> inner(const std::shared_ptr<IStrategyZoomZone>& strategy) {
    // An unwrapped strategy gives null instead of passing through, so the callers' type checks
    // fail if the decorator is ever dropped.
    auto blocker = std::dynamic_pointer_cast<BlockerByAnotherZoomZoneDecoratorStrategyZoomZone>(strategy);
    return blocker ? blocker->getStrategy() : nullptr;
}

TEST_F(ZoneStrategies, TypeNamesSelectTheirFactoryWhateverTheirCase) {
    for (const char* type : {"simple_open", "SIMPLE_OPEN", "Simple_Open", "play_animation_and_forever_close",
                             "Play_Animation_And_Forever_Close"}) {
        SCOPED_TRACE(type);
        auto zone = makeZone("zone_plain", "plain_zone", type);
        ASSERT_TRUE(h.tap("room.zone_plain"));
        EXPECT_TRUE(h.isShown("pan.plain"));
        ASSERT_TRUE(h.tap("plain.close"));
        EXPECT_FALSE(CacheWindow::Instance().isOpen());
        EXPECT_FALSE(flag("plain_zone")) << "a plain close-up is never solved";
        // The zone stays alive in zones after its turn, so it is reset before the next one is
        // prepared on the same node.
        zone->reset();
    }
}

// solved_zone is met and open_zone is not, so the first condition is passed over and the hint
// comes from the second.
TEST_F(ZoneStrategies, BlockedZoneShowsTheFirstUnmetConditionsHintAndStaysClosed) {
    setFlag("solved_zone");
    makeZone("zone_plain", "plain_zone", "simple_open",
             R"(<data_main_strategy><blocked_by_zoom_zones>
                  <zoom_zone id="solved_zone" hint_message="FIRST_HINT"/>
                  <zoom_zone id="open_zone" hint_message="SECOND_HINT"/>
                </blocked_by_zoom_zones></data_main_strategy>)");
    ASSERT_TRUE(h.tap("room.zone_plain"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(h.isShown("pan.plain"));
    EXPECT_TRUE(h.isShown("screen.frame_rame"));
    EXPECT_EQ(h.textOf("frame_rame.txt"), "SECOND_HINT");
    // 2.9 seconds and then 0.2 more place the two checks on either side of the 3 second limit.
    h.advance(2.9f);
    EXPECT_TRUE(h.isShown("screen.frame_rame"));
    h.advance(0.2f);
    EXPECT_FALSE(h.isShown("screen.frame_rame")) << "the hint shows for 3 seconds";

    setFlag("open_zone");
    ASSERT_TRUE(h.tap("room.zone_plain"));
    EXPECT_TRUE(h.isShown("pan.plain"));
}

TEST_F(ZoneStrategies, ConditionWithoutMessageBlocksSilently) {
    makeZone("zone_plain", "plain_zone", "simple_open",
             R"(<data_main_strategy><blocked_by_zoom_zones><zoom_zone id="open_zone"/></blocked_by_zoom_zones>
                </data_main_strategy>)");
    ASSERT_TRUE(h.tap("room.zone_plain"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(h.isShown("screen.frame_rame"));
}

TEST_F(ZoneStrategies, NextLocationAnimatesOnceThenGoesStraightOn) {
    auto zone =
        makeZone("zone_door", "door_zone", "next_location",
                 R"(<data_main_strategy next_location_id="second" animation_path="anim/door_open"/>)");
    ASSERT_TRUE(h.tap("room.zone_door"));
    ASSERT_EQ(childrenNamed(room, "door_anim"), 1u);
    EXPECT_EQ(room->getChildByName("door_anim")->getLocalZOrder(),
              StrategyZoomZoneNextLocation::kAnimationZOrder);
    // The count stays at 1, so a second tap adds no other animation on top; the location is
    // requested after the running one has ended.
    ASSERT_TRUE(h.tap("room.zone_door"));
    EXPECT_EQ(childrenNamed(room, "door_anim"), 1u) << "a tap while it plays does nothing";
    EXPECT_FALSE(CacheWindow::Instance().isOpen()) << "the window does not open";
    EXPECT_TRUE(game->locations.empty());
    EXPECT_FALSE(flag("door_zone"));

    h.advance(1.1f);
    EXPECT_EQ(game->locations, std::vector<std::string>{"second"});
    EXPECT_TRUE(flag("door_zone"));

    // Same zone and strategy, with door_zone now saved. The node from the first run is still in
    // the room, so a count of 1 afterwards means that none was added.
    prepare(zone, "zone_door");  // the next visit of the room
    ASSERT_TRUE(h.tap("room.zone_door"));
    EXPECT_EQ(game->locations, (std::vector<std::string>{"second", "second"})) << "at once";
    EXPECT_EQ(childrenNamed(room, "door_anim"), 1u) << "without playing again";
}

TEST_F(ZoneStrategies, NextLocationWithoutAnimationGoesOnAtOnce) {
    // An empty path and a path with no animation behind it are treated alike: no time is advanced,
    // and the location is requested during the tap.
    for (const char* path : {"", "anim/no_such_animation"}) {
        SCOPED_TRACE(path);
        game->locations.clear();
        // The path is part of the id, giving each turn its own save flag; a flag left by the first
        // turn could otherwise send the second straight on and hide a failure.
        makeZone(
            "zone_door", std::string("door_") + path, "next_location",
            std::string(R"(<data_main_strategy next_location_id="end" animation_path=")") + path + "\"/>");
        ASSERT_TRUE(h.tap("room.zone_door"));
        EXPECT_EQ(game->locations, std::vector<std::string>{"end"});
    }
}

TEST_F(ZoneStrategies, MissingRequiredAttributesGiveZonesThatDoNothing) {
    PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    puzzle_test::Element noAnimation(R"(<data_main_strategy next_location_id="second"/>)");
    EXPECT_TRUE(std::dynamic_pointer_cast<NullStrategyZoomZone>(
        inner(pool.createStrategyByName("next_location", "z", noAnimation.root()))));
    // A null element lacks the attributes as well and must give the same inactive strategy.
    EXPECT_TRUE(std::dynamic_pointer_cast<NullStrategyZoomZone>(
        inner(pool.createStrategyByName("next_location", "z", nullptr))));

    puzzle_test::Element partWithoutType(
        R"(<data_main_strategy><strategy id="a"/><strategy type="simple_open" id="b"/></data_main_strategy>)");
    auto composite = std::dynamic_pointer_cast<CompositStrategy>(
        inner(pool.createStrategyByName("composit_on_one_window", "c", partWithoutType.root())));
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->getParts().size(), 1u) << "the part without a type is left out";
}

TEST_F(ZoneStrategies, CompositeOpensOneWindowInWhichEveryPartWorks) {
    // Put in before the zone is made, so that the null found afterwards can be traced to making
    // the zone. The entry itself remains, which is why hasHintExecutor is true while
    // getHintExecutor returns null.
    ZoomZoneState::Instance().setHintExecutor("combo_zone", std::make_shared<NullExecutorForTest>());
    makeZone("zone_combo", "combo_zone", "composit_on_one_window",
             R"(<data_main_strategy>
                  <strategy type="simple_open" id="combo_plain"/>
                  <strategy type="apply_tools_and_get_other_tool" id="combo_tools">
                    <desc tool_id_for_find="gem" tool_node_name="btn_gem"/>
                  </strategy>
                </data_main_strategy>)",
             "windows/box");
    EXPECT_TRUE(ZoomZoneState::Instance().hasHintExecutor("combo_zone"));
    EXPECT_EQ(ZoomZoneState::Instance().getHintExecutor("combo_zone"), nullptr)
        << "back to the default executor";

    ASSERT_TRUE(h.tap("room.zone_combo"));
    // Two parts share one window: a count of 2 would mean that each had opened its own.
    EXPECT_EQ(childrenNamed(room->getParent(), "box"), 1u);
    ASSERT_TRUE(h.tap("box.btn_gem"));
    EXPECT_TRUE(tools()->wasFound("gem")) << "the puzzle part's initializer runs in the shared window";
}

class EndGameScene : public puzzle_test::SceneTest {
protected:
    EndGameScene() : SceneTest("puzzles_rooms") {
        root = addLayout("common/end_scene/MainScene");
        // The end scene has no zone around it: the strategy gets an empty id and no parameters,
        // and is started directly on the layout's root.
        strategy = PoolStrategyZoomZone::Instance().createStrategyByName("end_game_scene", "", nullptr);
        strategy->initZoomZone(root);
        engine::Device::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            // The attempt has been added already, so the first failingOpens attempts fail. With 1,
            // the first gives 1 > 1, false, and the second 2 > 1, true. Clearing opened starts the
            // count again.
            return opened.size() > failingOpens;
        });
    }
    void online(bool on) {
        ServiceProvider::getInstance().setDevicePlatform(std::make_shared<FixedPlatform>(on));
    }

    ServiceStandIns standIns;
    engine::Node* root = nullptr;
    std::shared_ptr<IStrategyZoomZone> strategy;
    std::vector<std::string> opened;
    size_t failingOpens = 0;
};

TEST_F(EndGameScene, ShowsItsTextsAndButtonTitles) {
    EXPECT_EQ(h.textOf("end.scroll.txt"), "END_GAME_TEXT");
    EXPECT_EQ(h.textOf("end.btn_ok"), "Estimate!");
    EXPECT_EQ(h.textOf("end.btn_restart"), "Menu");
}

TEST_F(EndGameScene, WithoutInternetOkOpensTheNoInternetWindowWhoseOkClosesIt) {
    online(false);
    ASSERT_TRUE(h.tap("end.btn_ok"));
    ASSERT_TRUE(h.isShown("no_internet"));
    EXPECT_EQ(h.textOf("no_internet.txt_up"), "TEXT_UP");
    EXPECT_EQ(h.textOf("no_internet.txt_bottom"), "TEXT_BOTTOM");
    EXPECT_EQ(h.textOf("no_internet.btn_ok"), "Ok");
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(h.tap("no_internet.btn_ok"));
    EXPECT_EQ(h.find("no_internet"), nullptr);
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
}

TEST_F(EndGameScene, OnlineOkOpensTheStorePageAndFallsBackToTheWebPage) {
    online(true);
    const std::string store = "market://details?id=test.pack";
    const std::string web = "https://store.example/test.pack";
    struct Case {
        size_t failingOpens;
        std::vector<std::string> expected;
    };
    // With no failure the attempts stop after the store link; one failure makes the web link
    // follow it, in that order.
    for (const Case& c : {Case{0, {store}}, Case{1, {store, web}}}) {
        opened.clear();
        failingOpens = c.failingOpens;
        ASSERT_TRUE(h.tap("end.btn_ok"));
        EXPECT_EQ(opened, c.expected);
    }
    EXPECT_EQ(h.find("no_internet"), nullptr);

    StoreLinks::Instance().setStoreUrl("market://details?id=from.flag");
    opened.clear();
    failingOpens = 0;
    ASSERT_TRUE(h.tap("end.btn_ok"));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=from.flag"});
}

TEST_F(EndGameScene, AStorePageThatCannotBeOpenedSaysSo) {
    // Neither the store application nor a browser opens it (a desktop without a market: handler).
    struct RecordingHints : IServiceHint {
        // A pointer, so that make_shared can build the struct without arguments and the test can
        // aim it at its local list afterwards.
        std::vector<std::string>* shown = nullptr;
        void tryApplyToolOnZoomZone(const std::string&, const std::string&, engine::Node*) const override {}
        void showHintWithTime(const std::string& message, engine::Node*, float) const override {
            shown->push_back(message);
        }
        void hintAfterPlayerDelayed(engine::Node*, const std::vector<std::string>&) const override {}
    };
    std::vector<std::string> shown;
    auto hints = std::make_shared<RecordingHints>();
    hints->shown = &shown;
    // ServiceStandIns does not cover the hint service, so it is kept here and put back at the end,
    // before shown goes out of scope.
    std::shared_ptr<IServiceHint> previous = ServiceProvider::getInstance().getHintService();
    ServiceProvider::getInstance().setHintService(hints);
    online(true);
    // Both the store link and the web link fail, and the message is shown once for the two.
    failingOpens = 2;
    ASSERT_TRUE(h.tap("end.btn_ok"));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(shown, std::vector<std::string>{"STORE_PAGE_CANNOT_OPEN"});

    shown.clear();
    failingOpens = 1;
    ASSERT_TRUE(h.tap("end.btn_ok"));
    EXPECT_TRUE(shown.empty()) << "the web page opened: nothing to say";
    ServiceProvider::getInstance().setHintService(previous);
}

TEST_F(EndGameScene, RestartFadesToTheMenu) {
    ASSERT_TRUE(h.tap("end.btn_restart"));
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    h.advance(StrategyEndScene::kMenuFadeSeconds + 0.1f);
    // The fixture still holds the old scene, so the new one cannot have been given its address and
    // the comparison is reliable.
    EXPECT_NE(h.scene(), scene.get());
}

}  // namespace
