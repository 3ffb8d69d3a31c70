// The demo's way to the larder, played as a player plays it on the shipped content: the hook caught as it
// falls off the kitchen shelf, knotted to the rope into a grapnel, the larder hatch opened with it, the
// chest in the larder cut free and the ledger inside brushed clean to show its number. Then the same, quit
// half-way and resumed by a second process on the same save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "game/support/DemoGame.h"
#include "game/support/ScreenReading.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

// These waits are game seconds handed to h.advance(). Each has to outlast the animation or room
// change it covers, or the checks after it look at a half-finished scene.
constexpr float kRoomChange = 1.1f;
// 1.3 s of opening plus the 1.1 s of kRoomChange makes 2.4 s, which leaves 0.2 s to spare.
constexpr float kHatchAndRoomChange = 2.6f;  // the hatch opens in 1.3 s
constexpr float kStepAnimation = 1.6f;       // the longest of these step animations is 1.4 s
constexpr float kWindowClose = 0.5f;

// The tool id is joined on without a separator, so "rope" gives
// "was_found_toolkey_prefix_toolrope". The prefix has to match the game's own save key letter for
// letter.
std::string foundKey(const std::string& tool) {
    return "was_found_toolkey_prefix_tool" + tool;
}
std::string usedKey(const std::string& tool) {
    return "was_used_toolkey_prefix_tool" + tool;
}

// Carries the save file's path from LarderResume to the processes it starts; LarderRestart skips
// itself when it is unset.
constexpr const char* kSaveFileVariable = "DREAD_LARDER_SAVE_FILE";

// The steps of the way to the larder, shared by the tests below. An ASSERT in a helper leaves only
// that helper and the test body runs on, so after a failure the first message in the log is the
// one to read.
class LarderPlayer : public game_test::DemoGameTest {
protected:
    explicit LarderPlayer(std::shared_ptr<engine::KeyValueStore> store = {})
        : DemoGameTest(std::move(store)) {}

    bool flag(const std::string& key) const { return db()->getBooleanByKey(key); }
    // Asked for afresh on each call, so that the helpers see the DBServiceImpl which
    // LarderRestart::SetUp puts in place.
    static std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    std::string hintShown() const {
        return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : std::string();
    }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }
    // Drops the tool at a fixed point of the screen, half the width and 55% of the height: on a
    // 1000 by 600 screen that is (500, 330). The close-up meant to receive the tool must already
    // be open.
    void dragTool(const std::string& toolId) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        h.dragFromTo(engine::testing::Harness::centerOf(picture),
                     {screen.width * 0.5f, screen.height * 0.55f});
    }
    void tapTool(const std::string& toolId) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        h.tapAt(engine::testing::Harness::centerOf(picture));
        // One frame runs before the caller looks, as makeTheGrapnel checks for the open window
        // straight after this call.
        h.step();
    }
    // The caller picks the wait: the hatch needs kHatchAndRoomChange the first time, while it
    // still has to open, and kRoomChange afterwards.
    void goThrough(const std::string& node, const std::string& to, float seconds) {
        ASSERT_TRUE(h.tap(node));
        h.advance(seconds);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }
    // Needs an open window with a close button. openTheHatch does not call it, because that
    // close-up closes by itself.
    void close() {
        ASSERT_TRUE(h.tap("close"));
        h.advance(kWindowClose);
        ASSERT_FALSE(windowOpen());
    }

    void intoTheKitchen() {
        ASSERT_TRUE(h.tap("new_game_btn"));
        h.advance(1.0f);
        ASSERT_TRUE(h.tap("skip_video"));
        // 7.2 s in all before the arch is tapped.
        h.advance(kRoomChange + 6.1f);
        goThrough("hall_arch_kitchen", "second", kRoomChange);
    }

    // The hook off the shelf and the rope off the table, knotted into the grapnel.
    void makeTheGrapnel() {
        ASSERT_TRUE(h.tap("kitchen_rope"));
        EXPECT_TRUE(flag(foundKey("rope")));
        EXPECT_TRUE(h.isShown("kitchen_hook"));
        ASSERT_TRUE(h.tap("kitchen_shelf"));
        // No advance() stands between opening the shelf and this tap, since the hook has to be
        // caught while it falls.
        ASSERT_TRUE(h.tap("btn_hook"));
        EXPECT_TRUE(flag("kitchen_shelf"));
        EXPECT_NE(toolInBar("hook"), nullptr);
        EXPECT_FALSE(h.isShown("btn_hook"));
        EXPECT_FALSE(h.isShown("kitchen_hook")) << "the hook is gone from the shelf in the room too";
        close();

        tapTool("rope");
        ASSERT_TRUE(windowOpen()) << "a tap on the rope in the bar opens its close-up";
        ASSERT_TRUE(h.isShown("rp_end"));
        EXPECT_FALSE(h.isShown("btn_grapnel"));
        dragTool("hook");
        // The grapnel's button is hidden until the hook is knotted on, so the knotting has to play
        // out before the tap.
        h.advance(kStepAnimation);
        ASSERT_TRUE(h.tap("btn_grapnel"));
        EXPECT_TRUE(flag(foundKey("grapnel")));
        // Taking the grapnel uses up both of its parts, and the rope leaves the bar with them.
        EXPECT_TRUE(flag(usedKey("rope")));
        EXPECT_TRUE(flag(usedKey("hook")));
        EXPECT_EQ(toolInBar("rope"), nullptr);
        EXPECT_NE(toolInBar("grapnel"), nullptr);
        close();
    }

    void openTheHatch() {
        EXPECT_TRUE(h.isShown("kitchen_hatch_shut"));
        ASSERT_TRUE(h.tap("kitchen_hatch"));
        ASSERT_TRUE(windowOpen());
        dragTool("grapnel");
        // The ring's flag is set by the drop itself, before any time passes; the hatch's own flag
        // is checked only after the animation.
        EXPECT_TRUE(flag("kitchen_hatch_ring"));
        // 1.6 s for the ring and 0.5 s for the window that closes by itself, 2.1 s together.
        h.advance(kStepAnimation + kWindowClose);
        EXPECT_TRUE(flag("kitchen_hatch"));
        EXPECT_FALSE(windowOpen()) << "the hatch's close-up closes once its ring is out";
        EXPECT_TRUE(h.isShown("kitchen_hatch_open"));
        EXPECT_FALSE(h.isShown("kitchen_hatch_shut"));
        goThrough("kitchen_hatch", "six", kHatchAndRoomChange);
    }

    // Leaves the chest's close-up open: the callers go on with the brush or call close()
    // themselves.
    void cutTheTwine() {
        ASSERT_TRUE(h.tap("larder_knife"));
        ASSERT_TRUE(h.tap("larder_brush"));
        ASSERT_TRUE(h.tap("larder_chest"));
        ASSERT_TRUE(h.isShown("ch_twine"));
        EXPECT_FALSE(h.isShown("ch_ledger"));
        dragTool("knife");
        h.advance(kStepAnimation);
        EXPECT_TRUE(flag("larder_chest"));
        EXPECT_FALSE(h.isShown("ch_twine"));
        EXPECT_TRUE(h.isShown("ch_ledger.ch_flour")) << "the ledger lies under the flour";
        // The room behind the close-up has changed already, while the window is still open.
        EXPECT_TRUE(h.isShown("larder_chest_open"));
    }

    std::string ledgerCode() const { return db()->getStringByKey("larder_ledger_code"); }
};

TEST_F(LarderPlayer, FromTheKitchenShelfToTheLedgersNumber) {
    intoTheKitchen();
    ASSERT_TRUE(h.tap("kitchen_oilcan"));
    makeTheGrapnel();

    // The hatch will not take the oil can.
    ASSERT_TRUE(h.tap("kitchen_hatch"));
    // A wrong tool brings the refusal hint, stays in the bar and leaves the hatch's flag unset.
    dragTool("oil_can");
    EXPECT_EQ(hintShown(), Translator::Instance().t("NO THAT IS NOT APPROPRIATE"));
    EXPECT_NE(toolInBar("oil_can"), nullptr);
    EXPECT_FALSE(flag("kitchen_hatch_ring"));
    close();

    openTheHatch();
    EXPECT_TRUE(h.isShown("back"));
    cutTheTwine();
    dragTool("brush");
    h.advance(kStepAnimation);
    EXPECT_TRUE(flag("larder_ledger"));
    EXPECT_FALSE(h.isShown("ch_ledger.ch_flour"));
    // The expected number is read from the save, not written into the test; only its length of
    // five is fixed.
    const std::string code = ledgerCode();
    ASSERT_EQ(code.size(), 5u);
    EXPECT_EQ(h.textOf("ch_ledger.txt"), code);
    EXPECT_EQ(h.find("ch_ledger")->getPosition(), (engine::Vec2{740.f, 500.f})) << "the page lifts into view";
    close();

    // Back up the ladder and down again: the hatch leads straight on, the chest stays open.
    goThrough("back", "second", kRoomChange);
    EXPECT_FALSE(h.isShown("kitchen_hook"));
    // 1.1 s is less than the 1.3 s the hatch takes to open, so the room check would fail if the
    // opening played a second time.
    goThrough("kitchen_hatch", "six", kRoomChange);
    EXPECT_TRUE(h.isShown("larder_chest_open"));
    EXPECT_FALSE(h.isShown("larder_chest_twine"));
    ASSERT_TRUE(h.tap("larder_chest"));
    EXPECT_EQ(h.textOf("ch_ledger.txt"), code);
}

// Breaks off twice: once by leaving the kitchen with rope and hook still apart, once by closing
// the close-up with the knot done and the grapnel not taken.
TEST_F(LarderPlayer, LeavingTheGrapnelHalfMadeComesBackToIt) {
    intoTheKitchen();
    ASSERT_TRUE(h.tap("kitchen_rope"));
    ASSERT_TRUE(h.tap("kitchen_shelf"));
    ASSERT_TRUE(h.tap("btn_hook"));
    close();
    goThrough("back", "zero", kRoomChange);
    goThrough("hall_arch_kitchen", "second", kRoomChange);
    EXPECT_FALSE(h.isShown("kitchen_hook"));
    EXPECT_FALSE(h.isShown("kitchen_rope"));
    ASSERT_TRUE(h.tap("kitchen_shelf"));
    EXPECT_FALSE(h.isShown("btn_hook")) << "caught once, for good";
    close();
    tapTool("rope");
    dragTool("hook");
    h.advance(kStepAnimation);
    close();  // without taking the grapnel: closing the finished knot hands it out
    EXPECT_NE(toolInBar("grapnel"), nullptr);
    EXPECT_EQ(toolInBar("rope"), nullptr);
}

// With chapter one's actions done, the hint button works the variants' close-ups: in the rope's close-up it
// knots the hook on, in the hatch's it fishes the ring out with the grapnel.
TEST_F(LarderPlayer, HintsApplyTheToolsInTheVariantsCloseUps) {
    intoTheKitchen();
    // Written straight into the save after the kitchen is entered; none of these actions is played
    // here.
    for (const char* key :
         {"hall_candles", "firstho_mode", "study_safe_oiled", "study_safe", "cellar_tomb_lit",
          "cellar_tomb_chains", "cellar_tomb_seal", "fiveho_mode", "lib_desk"})
        db()->setBooleanByKey(key, true);
    for (const char* tool :
         {"matches", "candle", "oil_can", "amulet", "cellar_key", "locket", "desk_key", "diary"})
        db()->setBooleanByKey(foundKey(tool), true);
    ASSERT_TRUE(h.tap("kitchen_rope"));
    ASSERT_TRUE(h.tap("kitchen_shelf"));
    ASSERT_TRUE(h.tap("btn_hook"));
    close();
    h.advance(121.f);  // the hint button's first recharge

    // The close-up has to be open before the hint is tapped, as the hint is to work inside it.
    tapTool("rope");
    ASSERT_TRUE(h.tap("hint"));
    h.advance(kStepAnimation);
    EXPECT_TRUE(flag("kitchen_rope_hooked")) << "the hint put the hook to the rope";
    ASSERT_TRUE(h.tap("btn_grapnel"));
    close();

    ASSERT_TRUE(h.tap("kitchen_hatch"));
    // The hint was just spent on the rope, so it gets another 121 s to recharge, this time with
    // the hatch's close-up open.
    h.advance(121.f);
    ASSERT_TRUE(h.tap("hint"));
    h.advance(kStepAnimation + kWindowClose);
    EXPECT_TRUE(flag("kitchen_hatch")) << "the hint fished the ring out with the grapnel";
    EXPECT_FALSE(windowOpen());
}

// Quitting in the larder with the chest cut free and starting again.
std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return test_support::phaseSave(kSaveFileVariable);
}

class LarderRestart : public LarderPlayer {
protected:
    // The store is made in the constructor, so phaseStore() runs before SetUp looks at the
    // variable.
    LarderRestart() : LarderPlayer(phaseStore()) {}
    void SetUp() override {
        if (!std::getenv(kSaveFileVariable)) GTEST_SKIP() << "runs only as a phase of LarderResume";
        // Has to come before launch, so that the game starts on the persistent store.
        ServiceProvider::getInstance().setDbService(
            std::make_shared<DBServiceImpl>());  // the persistent save store
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
};

// The DISABLED_ prefix keeps both phases out of an ordinary run; LarderResume starts them by name.
// This one stops with the flour unbrushed, which leaves the brush for the second phase.
TEST_F(LarderRestart, DISABLED_CutTheChestFreeAndQuit) {
    intoTheKitchen();
    makeTheGrapnel();
    openTheHatch();
    cutTheTwine();
    close();
    GameApplication::saveProgress();
}

TEST_F(LarderRestart, DISABLED_ContinueInTheLarder) {
    ASSERT_TRUE(h.tap("play_btn"));
    h.advance(0.2f);
    ASSERT_EQ(room(), "six");
    EXPECT_TRUE(h.isShown("larder_chest_open"));
    EXPECT_FALSE(h.isShown("larder_chest_twine"));
    EXPECT_EQ(toolInBar("knife"), nullptr);
    const std::string code = ledgerCode();
    ASSERT_EQ(code.size(), 5u) << "the number was drawn when the chest opened, and kept";
    ASSERT_TRUE(h.tap("larder_chest"));
    EXPECT_TRUE(h.isShown("ch_ledger.ch_flour"));
    EXPECT_EQ(h.textOf("ch_ledger.txt"), code);
    // dragTool fails if the brush is not in the bar, so this also shows that the unused tool came
    // through the restart.
    dragTool("brush");
    h.advance(kStepAnimation);
    EXPECT_TRUE(flag("larder_ledger"));
    EXPECT_EQ(h.find("ch_ledger")->getPosition(), (engine::Vec2{740.f, 500.f}));
    // Brushing uncovers the number and must not draw a new one.
    EXPECT_EQ(ledgerCode(), code);
    close();
    goThrough("back", "second", kRoomChange);
    EXPECT_FALSE(h.isShown("kitchen_hook"));
    EXPECT_TRUE(h.isShown("kitchen_hatch_open"));
    goThrough("kitchen_hatch", "six", kRoomChange);  // its animation played before the quit
}

TEST(LarderResume, QuittingInTheLarderAndStartingAgainResumesThere) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The quotes hold a path with spaces together, and the closing space parts the assignment from
    // the command that follows it.
    const std::string env = std::string("env ") + kSaveFileVariable + "='" + dir.file("save.db") + "' ";
    auto phase = [&](const std::string& name) {
        const test_support::PhaseResult r =
            test_support::runPhase(env, "LarderRestart.DISABLED_" + name, dir.file(name + ".log"));
        return std::pair{r.status, r.output};
    };
    auto [played, playLog] = phase("CutTheChestFreeAndQuit");
    // Fatal here, because the second phase has nothing to resume if the first one failed.
    ASSERT_EQ(played, 0) << playLog;
    // An exit status of 0 is not enough: a skipped test, or a filter that matches none, also exits
    // with 0 but reports "0 tests" passed.
    ASSERT_NE(playLog.find("[  PASSED  ] 1 test"), std::string::npos) << playLog;
    auto [resumed, resumeLog] = phase("ContinueInTheLarder");
    EXPECT_EQ(resumed, 0) << resumeLog;
    EXPECT_NE(resumeLog.find("[  PASSED  ] 1 test"), std::string::npos) << resumeLog;
}

}  // namespace
