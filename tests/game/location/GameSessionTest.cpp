/*
 * Takes rooms through search, boss fight and exploration and checks which session is current, what
 * is shown and which flags are set at each hand-over. The draw tests call GameSession on hand-made
 * records and need no room, while the LocationTest cases enter rooms of the test content and play
 * them by taps. BossRoomTest builds its scene by hand around a fake boss, which reports to the
 * session through RegistryComponent, as does the kill. Save flags that decide where a room starts
 * must be set before it is entered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "LocationTestSupport.h"
#include "encounters/MonsterGameSession.h"
#include "engine/app/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "hidden_object/GameHOSession.h"
#include "inventory/ListTools.h"
#include "location/BaseDesc.h"
#include "location/ComponentZoom.h"
#include "location/GameSession.h"
#include "location/InterfaceLocationPart.h"
#include "location/PanZoomLayer.h"
#include "location/ScenarioGameSession.h"
#include "location/ZoomZone.h"

namespace {

using location_test::LocationTest;

// The names run from o0 upward, so a count of 8 gives o0 to o7, all different and in a known
// order. The available count is stored as given, even when negative or above the number of
// objects.
LocationData roomWithObjects(int count, int32_t available) {
    LocationData record;
    record.id = "r";
    for (int i = 0; i < count; ++i)
        record.hiddenObjects.push_back({"o" + std::to_string(i), "s.png", "o" + std::to_string(i)});
    record.availableCount = available;
    return record;
}

std::vector<std::string> namesOf(const std::vector<HiddenObjectDesc>& objects) {
    std::vector<std::string> names;
    for (const HiddenObjectDesc& object : objects) names.push_back(object.name);
    return names;
}

TEST(GameSessionDraw, AsksForAtMostTheObjectsTheRoomHolds) {
    const std::vector<std::string> all = namesOf(roomWithObjects(8, 8).hiddenObjects);
    // The flag inFileOrder marks the cases whose result is fixed: either all objects are drawn,
    // and then they keep the file's order, or none are.
    struct Case {
        int32_t available;
        size_t drawn;
        bool inFileOrder;
    };
    // The count is held between zero and the room's 8 objects: 9 and the default give 8, and -3
    // gives 0. Only 5 of 8 is a real choice.
    const Case cases[] = {{5, 5, false}, {8, 8, true},
                          {9, 8, true},  {LocationData::kDefaultAvailableCount, 8, true},
                          {0, 0, true},  {-3, 0, true}};
    for (const Case& c : cases) {
        // Each case runs with twenty seeds, so that a repeat or a wrong order which depends on
        // chance has many occasions to show.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::seedRandom(seed);
            const std::vector<std::string> drawn =
                namesOf(GameSession::drawHiddenObjects(roomWithObjects(8, c.available)));
            ASSERT_EQ(drawn.size(), c.drawn) << "available " << c.available;
            // A set swallows repeats, so equal sizes mean that no object was drawn twice.
            EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size())
                << "all different";
            for (const std::string& name : drawn)
                EXPECT_NE(std::find(all.begin(), all.end(), name), all.end());
            // With 5 of 8 the order is left open, and only size, difference and membership are
            // checked.
            if (c.inFileOrder) {
                EXPECT_EQ(drawn, std::vector<std::string>(all.begin(), all.begin() + c.drawn));
            }
        }
    }
}

TEST(GameSessionDraw, DrawVariesWithTheSharedRandomGenerator) {
    std::set<std::vector<std::string>> draws;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        draws.insert(namesOf(GameSession::drawHiddenObjects(roomWithObjects(8, 5))));
    }
    // A draw that took no notice of the seed would give twenty equal lists and leave one entry in
    // the set. The lists are compared in order, so the same objects in another order count as a
    // different draw.
    EXPECT_GT(draws.size(), 1u);
}

TEST_F(LocationTest, RoomWithoutObjectsStartsInExplorationAndNeverWritesItsSearchFlag) {
    GameScene* scene = enterRoom("hall");
    // The description hands out the session by its general interface, so the cast is needed to
    // reach the separate search and exploration sessions.
    auto session = std::dynamic_pointer_cast<GameSession>(scene->getLocationDesc()->getGameSession());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getCurrent(), session->getScenarioSession());
    // Reading the flag may record its default; nothing may set it.
    for (const auto& [key, value] : DBSaverHelper::getInstance().booleans)
        if (key.rfind("hallho_mode", 0) == 0) {
            // The prefix match accepts whatever the save adds after the flag's name. An entry with
            // the value false may be there; only true would mean that the search was marked as
            // done.
            EXPECT_FALSE(value) << key;
        }
    EXPECT_TRUE(h().tap("zone_box"));
    EXPECT_TRUE(h().isShown("box_window"));
}

TEST_F(LocationTest, CompletedSearchStartsInExplorationWithTheAfterSearchNodes) {
    // Set before entering, because the room chooses its first session while it starts.
    setFlag("searchho_mode", true);
    GameScene* scene = enterRoom("search");
    auto session = std::dynamic_pointer_cast<GameSession>(scene->getLocationDesc()->getGameSession());
    EXPECT_EQ(session->getCurrent(), session->getScenarioSession());
    EXPECT_TRUE(h().isShown("after_a"));
    // The award window belongs to the moment the search is finished and must not come back on a
    // later visit.
    EXPECT_FALSE(h().isShown("award_window"));
    // The objects of the completed search are gone from the room.
    for (const HiddenObjectDesc& object : session->getHoSession()->getDrawn())
        EXPECT_FALSE(h().find(object.name)->isVisible()) << object.name;
    // Opening the zone shows that exploration is not just current but really reacts to touches.
    ASSERT_TRUE(h().tap("zone_box"));
    EXPECT_TRUE(h().isShown("box_window"));
}

// Plays the room's search: every drawn object tapped where the room shows it (all fit in the panel).
void findDrawnObjects(engine::testing::Harness& h, const GameHOSession& search) {
    for (const HiddenObjectDesc& object : search.getDrawn()) {
        engine::Node* node = h.find(object.name);
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on with an
        // unfinished search and fails at its own checks.
        ASSERT_NE(node, nullptr) << object.name;
        // Taps the place on the screen instead of the node by name, as a player would, so the
        // touch must find the object there.
        h.tapAt(engine::testing::Harness::centerOf(node));
    }
}

TEST_F(LocationTest, FinishedSearchWithAwardStartsExplorationOnlyWhenTheAwardWindowCloses) {
    GameScene* scene = enterRoom("search");
    auto session = std::dynamic_pointer_cast<GameSession>(scene->getLocationDesc()->getGameSession());
    EXPECT_EQ(session->getHoSession()->getDrawn().size(), 5u);
    EXPECT_FALSE(flag("searchho_mode"));
    findDrawnObjects(h(), *session->getHoSession());
    // The flag is set as soon as the last object is found, before the award window is closed.
    EXPECT_TRUE(flag("searchho_mode"));
    EXPECT_TRUE(h().isShown("after_a"));
    ASSERT_TRUE(h().isShown("award_window"));
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(h().find("award_window.award"))->getTextureName(),
              "images/box.png");
    // The zone is taken from the exploration session's first item and kept, so its active state
    // can be read both before and after the window closes.
    auto zone =
        std::dynamic_pointer_cast<ZoomZone>(session->getScenarioSession()->getItems().front().getPreparer());
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->isActive()) << "exploration waits for the award window";
    // The award tool is already stored while its window is still open, so it does not depend on
    // the tap on the button.
    EXPECT_TRUE(services().getToolService()->wasFound("rope")) << "the award is won with the search";

    ASSERT_TRUE(h().tap("award_window.btn_ok"));
    // One more frame is run before the window is looked up, as it must then be gone from the scene
    // and not merely hidden.
    h().step();
    EXPECT_EQ(h().find("award_window"), nullptr);
    EXPECT_TRUE(services().getToolService()->wasFound("rope"));
    EXPECT_TRUE(zone->isActive());
    // The single cell is the awarded rope, so the bar shows a tool that was won before exploration
    // began.
    EXPECT_EQ(RegistryComponent::Instance().getListTools()->getListView()->getItems().size(), 1u);
    ASSERT_TRUE(h().tap("zone_box"));
    EXPECT_TRUE(h().isShown("box_window"));
}

TEST_F(LocationTest, FinishedSearchWithoutAwardStartsExplorationAtOnce) {
    GameScene* scene = enterRoom("noaward");
    auto session = std::dynamic_pointer_cast<GameSession>(scene->getLocationDesc()->getGameSession());
    // No tap on a button follows: without an award, the last object found must itself start
    // exploration.
    findDrawnObjects(h(), *session->getHoSession());
    EXPECT_TRUE(flag("noawardho_mode"));
    EXPECT_EQ(h().find("award_window"), nullptr);
    EXPECT_TRUE(h().isShown("after_a"));
    ASSERT_TRUE(h().tap("zone_box"));
    EXPECT_TRUE(h().isShown("box_window"));
}

TEST_F(LocationTest, StartOfExplorationHintIsShownOnceInTheWholeGame) {
    enterRoom("hall");
    // The flag is stored as soon as the hint is shown, so it does not depend on the hint's running
    // to its end.
    EXPECT_TRUE(flag(ScenarioGameSession::kHintShowedKey));
    EXPECT_TRUE(h().isShown("frame_rame"));
    EXPECT_EQ(h().textOf("frame_rame.txt"), "SCENARIO_HINT_ON_START");
    // Six and a half seconds are enough for the hint to leave by itself.
    h().advance(6.5f);
    EXPECT_FALSE(h().isShown("frame_rame"));

    enterRoom("plain");
    // Makes sure the room really changed; otherwise the hidden frame would only show that the
    // first room's hint had run out.
    ASSERT_EQ(runningGameScene()->getLocationData().id, "plain");
    EXPECT_FALSE(h().isShown("frame_rame"));
    // The text is checked too, so a hint that was filled in but kept hidden would still be
    // noticed.
    EXPECT_EQ(h().textOf("frame_rame.txt"), "");
}

TEST_F(LocationTest, ZoomButtonShowsOnlyDuringASearch) {
    enterRoom("hall");
    ASSERT_NE(h().find("zoom_btn"), nullptr);
    EXPECT_FALSE(h().find("zoom_btn")->isVisible()) << "exploration";
    struct Case {
        StateLocation state;
        bool shown;
    };
    // Each state asks for the opposite of the one before it, so a change that is not followed
    // shows up at once. The search comes twice to prove that the button can return.
    for (const Case& c : {Case{StateLocation::HIDDEN_OBJECT, true}, Case{StateLocation::MONSTER, false},
                          Case{StateLocation::HIDDEN_OBJECT, true}, Case{StateLocation::SCENARIO, false}}) {
        RegistryComponent::Instance().activateState(c.state);
        EXPECT_EQ(h().find("zoom_btn")->isVisible(), c.shown) << static_cast<int>(c.state);
    }
}

// A session whose zoom succeeds or not, as told.
struct ZoomSession : IGameSession {
    bool tryZoom() override {
        ++zooms;
        return answer;
    }
    bool tryUnZoom() override {
        ++unzooms;
        return answer;
    }
    bool tryStartGameSession() override { return true; }
    void activateState() override {}
    void deactivateState() override {}
    bool tryExecuteHint() override { return false; }
    bool answer = true;
    int zooms = 0, unzooms = 0;
};

TEST_F(LocationTest, ZoomButtonTogglesThroughTheSessionWhileItLives) {
    auto scene = engine::Scene::create();
    auto root = engine::Node::create();
    auto button = engine::Button::create("images/box.png");
    // The component is given only the root node, so it has to find its button below it by this
    // name.
    button->setName("zoom_btn");
    button->setPosition(engine::Vec2{200.f, 200.f});
    root->addChild(button);
    scene->addChild(root);
    engine::Director::instance().runWithScene(scene);
    // Runs a frame so that the scene is in place before it is touched.
    h().step();

    auto session = std::make_shared<ZoomSession>();
    auto zoom = std::make_shared<ComponentZoom>(session);
    zoom->init(root.get());
    EXPECT_EQ(button->getLocalZOrder(), ComponentZoom::kZOrder);
    EXPECT_EQ(button->getNormalTextureName(), ComponentZoom::kZoomNormal);

    ASSERT_TRUE(h().tap("zoom_btn"));
    // The component starts unzoomed, so the first tap asks for a zoom. Only after it succeeds does
    // the button take on the pictures for zooming out.
    EXPECT_EQ(session->zooms, 1);
    EXPECT_TRUE(zoom->isZoomed());
    EXPECT_EQ(button->getNormalTextureName(), ComponentZoom::kUnZoomNormal);
    EXPECT_EQ(button->getPressedTextureName(), ComponentZoom::kUnZoomPressed);

    session->answer = false;  // a refused unzoom keeps the button as it is
    ASSERT_TRUE(h().tap("zoom_btn"));
    // Being zoomed, the component now asks for an unzoom; the count proves that it asked, and the
    // state that it respected the refusal.
    EXPECT_EQ(session->unzooms, 1);
    EXPECT_TRUE(zoom->isZoomed());

    // This releases the test's hold on the session. The next tap then has to leave the zoomed
    // state unchanged and must not fail.
    session.reset();
    ASSERT_TRUE(h().tap("zoom_btn"));
    EXPECT_TRUE(zoom->isZoomed());
}

// A boss zone's strategy as the session sees it: it reports whether its boss is alive when it is set up.
struct FakeBossStrategy : IStrategyZoomZone {
    explicit FakeBossStrategy(bool alive) : alive(alive) {}
    // Setting the zone up is what tells the registry about the boss, so the session can choose
    // between fight and exploration only after this has run.
    void initZoomZone(engine::Node*) override { RegistryComponent::Instance().setBossPresent(alive); }
    void execute(std::shared_ptr<IModal>) override {}
    void addListenerState(std::shared_ptr<IListenerStateZoomZone>) override {}
    // This type is what puts the zone among the fight's items and keeps it out of exploration.
    TypeStrategy getTypeStrategy() const override { return TypeStrategy::BOSS; }
    bool alive;
};

class BossRoomTest : public LocationTest {
protected:
    // Builds the least a session needs: a running scene, a pan layer with the room in it, the
    // interface and a registered bar. Layer and room are handed over as plain pointers, so the
    // scene tree has to keep them alive after this function returns.
    std::shared_ptr<GameSession> startBossRoom(bool bossAlive) {
        auto scene = engine::Scene::create();
        auto root = engine::Node::create();
        root->setContentSize(engine::Size{1480.f, 688.f});
        scene->addChild(root);
        auto layer = PanZoomLayer::create();
        root->addChild(layer);
        auto room = engine::Node::create();
        layer->addChild(room);
        auto button = engine::Button::create("images/box.png");
        button->setName("boss_btn");
        room->addChild(button);
        engine::Director::instance().runWithScene(scene);
        h().step();

        // Kept in the fixture, so the interface is still there when the test goes on with the
        // returned session.
        hud = std::make_shared<InterfaceLocationPart>(LocationDesc::kInterfaceLayout);
        hud->init(root.get());
        // Registered before the session starts, because the fight shows the bar at its start.
        RegistryComponent::Instance().registryComponent(std::make_shared<ListTools>());
        LocationData record;
        record.id = "lair";
        // The item joins the name of the button in the room with the zone to open, so "boss_btn"
        // must match the name given above. The record has no hidden objects, and so no search
        // comes before the boss.
        record.items.emplace_back(
            std::make_shared<BaseDesc>("boss_btn"),
            std::make_shared<ZoomZone>(
                ZoomZoneDesc{"zones/box", "boss", std::make_shared<FakeBossStrategy>(bossAlive), nullptr}));
        auto session = std::make_shared<GameSession>(layer.get(), room.get(), hud, record);
        session->tryStartGameSession();
        return session;
    }
    std::shared_ptr<InterfaceLocationPart> hud;
};

TEST_F(BossRoomTest, LiveBossHoldsTheRoomUntilItIsKilled) {
    std::shared_ptr<GameSession> session = startBossRoom(true);
    EXPECT_EQ(session->getCurrent(), session->getMonsterSession());
    EXPECT_EQ(session->getMonsterSession()->getItems().size(), 1u);
    EXPECT_TRUE(session->getScenarioSession()->getItems().empty()) << "exploration leaves the boss zone out";
    EXPECT_NE(RegistryComponent::Instance().getListTools()->getListView(), nullptr)
        << "the bar is shown for the fight";

    // The kill reaches the session through the registry; the test makes no call on the session
    // itself.
    RegistryComponent::Instance().onKillBoss();
    EXPECT_EQ(session->getCurrent(), session->getScenarioSession());
}

TEST_F(BossRoomTest, BossKilledInAnEarlierVisitPassesStraightOn) {
    // The zone is still set up, but it reports no living boss. The start therefore goes through to
    // exploration within the same call, without a kill.
    std::shared_ptr<GameSession> session = startBossRoom(false);
    EXPECT_EQ(session->getCurrent(), session->getScenarioSession());
    EXPECT_FALSE(RegistryComponent::Instance().isBossPresent());
}

}  // namespace
