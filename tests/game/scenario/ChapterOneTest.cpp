// The demo's first chapter played as a player plays it: only taps and drags on what the screen shows,
// through the real touch dispatcher, on the shipped content under res/, from New Game through the stone
// door into level two, asserting what the player sees and what the save store holds at every step. It runs on the
// screens the game must fit: the desktop's default 3:2 window, a 4:3 tablet and a wide phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/support/ScreenReading.h"
#include "save/DBServiceImpl.h"
#include "app/GameApplication.h"
#include "scenes/GameEndScene.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "data/DataGame.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "save/DBSaverHelper.h"
#include "windows/CacheWindow.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"

namespace {

const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

// Door animations in the demo last up to 2 s; room changes fade for 1 s and switch at half time.
constexpr float kRoomChange = 1.1f;
constexpr float kDoorAndRoomChange = 3.2f;
constexpr float kStepAnimation = 3.0f;  // the longest step animation is 2.8 s

std::string foundKey(const std::string& tool) { return "was_found_toolkey_prefix_tool" + tool; }
std::string usedKey(const std::string& tool) { return "was_used_toolkey_prefix_tool" + tool; }

// A player of the demo: the harness on res/, and what a player looks at and does.
class ChapterPlayer : public ::testing::Test {
protected:
    explicit ChapterPlayer(engine::testing::HarnessOptions o) : h(std::move(o)) {}

    static engine::testing::HarnessOptions options(engine::Size frame,
                                                   std::shared_ptr<engine::KeyValueStore> store = {}) {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo;
        o.frameSize = frame;
        o.store = std::move(store);
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(h.launch(app));
        h.step();
    }

    bool flag(const std::string& key) const { return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key); }
    int number(const std::string& key) const { return ServiceProvider::getInstance().getDbService()->getIntByKey(key); }

    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }

    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }

    // Drags a tool from the bar into the middle of the screen, where the open close-up is.
    void dragTool(const std::string& toolId) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        h.dragFromTo(engine::testing::Harness::centerOf(picture), {screen.width * 0.5f, screen.height * 0.55f});
    }

    std::string hintShown() const {
        return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : std::string();
    }
    static std::string t(const std::string& key) { return Translator::Instance().t(key); }

    // New Game, the intro skipped, and the hall's opening hint waited out.
    void skipIntoTheHall() {
        h.tap("new_game_btn");
        h.advance(1.0f);
        h.tap("skip_video");
        h.advance(kRoomChange + 6.1f);
    }

    // The hall: the matches, the candelabra lit in its close-up, the candle taken.
    void lightTheHall() {
        ASSERT_EQ(room(), "zero");
        ASSERT_TRUE(h.tap("hall_stairs"));  // too dark: the stairs wait for the candles
        EXPECT_EQ(hintShown(), t("TOO_DARK_UPSTAIRS"));
        EXPECT_EQ(room(), "zero");
        h.advance(2.8f);
        EXPECT_EQ(hintShown(), t("TOO_DARK_UPSTAIRS")) << "a blocked zone's hint stays 3 seconds";
        h.advance(0.3f);
        EXPECT_EQ(hintShown(), "");

        ASSERT_TRUE(h.tap("hall_matches"));
        EXPECT_TRUE(flag(foundKey("matches")));
        EXPECT_FALSE(h.isShown("hall_matches"));
        EXPECT_NE(toolInBar("matches"), nullptr);

        ASSERT_TRUE(h.tap("hall_candles"));
        ASSERT_TRUE(windowOpen());
        EXPECT_TRUE(h.isShown("cl_dark"));
        EXPECT_FALSE(h.isShown("btn_candle.glint")) << "an unlit candle is part of the candelabra";
        dragTool("matches");
        EXPECT_TRUE(flag("hall_candles"));
        EXPECT_TRUE(flag(usedKey("matches")));
        EXPECT_EQ(toolInBar("matches"), nullptr);
        EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/match.mp3"), 1u);
        h.advance(kStepAnimation);
        EXPECT_FALSE(h.isShown("cl_dark"));
        EXPECT_TRUE(h.isShown("cl_flames"));
        EXPECT_TRUE(h.isShown("hall_candle_mid.flame")) << "the room behind lights up with the close-up";
        // Lit, the middle candle is the thing to take: it glints in the close-up, and in the room now and then.
        EXPECT_TRUE(h.isShown("btn_candle.glint"));
        ASSERT_TRUE(h.isShown("hall_candle_mid.glint"));
        float brightest = 0.f;
        for (int frame = 0; frame < 3 * 60; ++frame, h.step())
            brightest = std::max(brightest, h.find("hall_candle_mid.glint")->getScale());
        EXPECT_GT(brightest, 0.3f) << "the room's glint flashes once a loop";
        ASSERT_TRUE(h.tap("btn_candle"));
        EXPECT_TRUE(flag(foundKey("candle")));
        EXPECT_TRUE(flag("candle"));
        EXPECT_FALSE(h.isShown("hall_candle_mid")) << "the candle taken leaves the candelabra in the room too";
        ASSERT_TRUE(h.tap("close"));
        EXPECT_FALSE(windowOpen());
        EXPECT_TRUE(h.isShown("hall_flames"));
        EXPECT_FALSE(h.isShown("hall_candle_mid"));
        EXPECT_FALSE(h.isShown("hall_shadow"));
    }

    // Plays the room's search as a player does: looks at the silhouettes in the panel, taps each object
    // where the room shows it, and waits for the panel to refill, until the award window opens.
    void playSearch() {
        const GameScene* scene = h.findOfType<GameScene>();
        ASSERT_NE(scene, nullptr);
        const std::vector<HiddenObjectDesc>& objects = scene->getLocationData().hiddenObjects;
        engine::Node* panel = h.find("interface_ho");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(h.isShown("interface_ho"));
        EXPECT_EQ(hintShown(), t("HO_HINT_ON_START"));
        size_t found = 0;
        for (int round = 0; round < 60 && !h.isShown("award_window.btn_ok"); ++round) {
            bool tapped = false;
            for (const auto& child : panel->getChildren()) {
                auto* silhouette = dynamic_cast<engine::Sprite*>(child.get());
                if (!silhouette || !silhouette->isVisibleInTree()) continue;
                for (const HiddenObjectDesc& object : objects)
                    if (object.pathToSilhuette == silhouette->getTextureName() && h.isShown(object.nodeName)) {
                        ASSERT_TRUE(h.tap(object.nodeName));
                        EXPECT_FALSE(h.isShown(object.nodeName)) << object.nodeName << " was not found";
                        ++found;
                        tapped = true;
                    }
            }
            if (!tapped) h.advance(0.5f);
        }
        EXPECT_EQ(found, objects.size());
        ASSERT_TRUE(h.isShown("award_window.btn_ok")) << "the search's reward is handed out in its award window";
        EXPECT_FALSE(h.isShown("interface_ho"));
        ASSERT_TRUE(h.tap("award_window.btn_ok"));
        EXPECT_FALSE(h.isShown("award_window"));
        h.advance(0.2f);
    }

    // The library's search (the brass key), as at the start of every visit to it.
    void searchTheLibrary() {
        goThrough("hall_door_library", "first", kDoorAndRoomChange);
        playSearch();
        EXPECT_TRUE(flag("firstho_mode"));
        EXPECT_TRUE(flag(foundKey("brass_key")));
        EXPECT_TRUE(h.isShown("lib_lamp_glow"));
    }

    void goThrough(const std::string& node, const std::string& to, float seconds) {
        ASSERT_TRUE(h.tap(node));
        h.advance(seconds);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }

    void goBack(const std::string& to) {
        auto history = ServiceProvider::getInstance().getHistoryService();
        ASSERT_EQ(history->getPreviousLocation().value_or(""), to);
        goThrough("back", to, kRoomChange);
    }

    // From the title screen to the end-of-game screen, checking every step.
    void playTheChapter() {
        // The title screen, translated.
        EXPECT_EQ(h.textOf("txt"), "Continue");
        EXPECT_EQ(h.textOf("txt_new_game"), "New Game");

        // The intro, its first subtitle, and Skip.
        ASSERT_TRUE(h.tap("new_game_btn"));
        h.advance(0.5f);
        ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
        EXPECT_TRUE(flag("intero_video"));
        h.advance(1.5f);
        auto* subtitle = dynamic_cast<engine::Text*>(h.find("txt"));
        ASSERT_NE(subtitle, nullptr);
        EXPECT_FALSE(subtitle->getString().empty()) << "the intro's first subtitle shows at once";
        engine::Node* skip = h.find("skip_video");
        ASSERT_NE(skip, nullptr);
        EXPECT_NEAR(skip->getWorldBoundingBox().getMaxX(), engine::Director::instance().getVisibleSize().width, 1.f)
            << "Skip sits in the screen's top right corner";
        ASSERT_TRUE(h.tap("skip_video"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "zero");
        EXPECT_EQ(number("Currenttt"), 1);
        EXPECT_EQ(hintShown(), t("SCENARIO_HINT_ON_START"));
        EXPECT_TRUE(flag("hint_scenario_showed"));
        EXPECT_FALSE(h.isShown("back")) << "nowhere to go back to in the first room";
        h.advance(6.1f);

        lightTheHall();

        // The library behind the animated door; its search rewards a brass key.
        searchTheLibrary();
        EXPECT_TRUE(flag("hall_door_library"));
        EXPECT_TRUE(h.isShown("back"));
        EXPECT_NE(toolInBar("brass_key"), nullptr);

        // Up the passage behind the bookcase to the gallery: its search rewards the desk's little key, and
        // the desk's drawer below holds Eleanor's diary.
        goThrough("lib_passage", "five", kRoomChange);
        playSearch();
        EXPECT_TRUE(flag("fiveho_mode"));
        EXPECT_TRUE(flag(foundKey("desk_key")));
        goBack("first");
        EXPECT_FALSE(h.isShown("interface_ho")) << "the library's search is over for good";
        EXPECT_FALSE(h.isShown("lib_skull"));
        ASSERT_TRUE(h.tap("lib_desk"));
        ASSERT_TRUE(windowOpen());
        EXPECT_TRUE(h.isShown("dk_drawer"));
        dragTool("desk_key");
        EXPECT_TRUE(flag("lib_desk"));
        EXPECT_TRUE(flag(usedKey("desk_key")));
        h.advance(kStepAnimation);
        EXPECT_FALSE(h.isShown("dk_drawer"));
        ASSERT_TRUE(h.tap("btn_diary"));
        EXPECT_TRUE(flag(foundKey("diary")));
        ASSERT_TRUE(h.tap("close"));
        goBack("zero");

        // The kitchen: the oil can.
        goThrough("hall_arch_kitchen", "second", kRoomChange);
        ASSERT_TRUE(h.tap("kitchen_oilcan"));
        EXPECT_TRUE(flag(foundKey("oil_can")));
        goBack("zero");

        // The study upstairs, now lit: the safe wants oil before the key.
        goThrough("hall_stairs", "third", kRoomChange);
        ASSERT_TRUE(h.tap("study_safe"));
        ASSERT_TRUE(windowOpen());
        engine::Node* key = toolInBar("brass_key");
        ASSERT_NE(key, nullptr);
        const engine::Vec2 home = key->getPosition();
        dragTool("brass_key");
        EXPECT_EQ(hintShown(), t("NO THAT IS NOT APPROPRIATE"));
        EXPECT_FALSE(flag("study_safe"));
        EXPECT_FALSE(flag(usedKey("brass_key")));
        key = toolInBar("brass_key");
        ASSERT_NE(key, nullptr) << "a refused tool springs back to its cell";
        EXPECT_EQ(key->getPosition(), home);
        EXPECT_EQ(key->getOpacity(), 255);
        dragTool("oil_can");
        EXPECT_TRUE(flag("study_safe_oiled"));
        h.advance(kStepAnimation);
        dragTool("brass_key");
        EXPECT_TRUE(flag("study_safe"));
        EXPECT_TRUE(flag(usedKey("brass_key")));
        h.advance(kStepAnimation);
        EXPECT_TRUE(h.isShown("sf_door_open"));
        ASSERT_TRUE(h.tap("btn_amulet"));
        ASSERT_TRUE(h.tap("btn_cellar_key"));
        EXPECT_TRUE(flag(foundKey("amulet")));
        EXPECT_TRUE(flag(foundKey("cellar_key")));
        EXPECT_FALSE(h.isShown("btn_amulet"));
        ASSERT_TRUE(h.tap("close"));
        EXPECT_TRUE(h.isShown("study_safe_open"));
        goBack("zero");

        // Down to the cellar through the kitchen; the way back follows the history.
        goThrough("hall_arch_kitchen", "second", kRoomChange);
        goThrough("kitchen_cellar_door", "four", kDoorAndRoomChange);
        EXPECT_TRUE(flag("kitchen_cellar_door"));
        goBack("second");
        goThrough("kitchen_cellar_door", "four", kRoomChange);  // solved: no animation the second time

        // The tomb: three steps in order, then the locket; the stone door opens onto level two.
        ASSERT_TRUE(h.tap("cellar_door"));
        EXPECT_EQ(hintShown(), t("THE_DOOR_WILL_NOT_MOVE"));
        h.advance(3.1f);
        ASSERT_TRUE(h.tap("cellar_tomb"));
        ASSERT_TRUE(windowOpen());
        for (const auto& [tool, step] : {std::pair{"candle", "cellar_tomb_lit"}, std::pair{"cellar_key", "cellar_tomb_chains"},
                                         std::pair{"amulet", "cellar_tomb_seal"}}) {
            dragTool(tool);
            EXPECT_TRUE(flag(step)) << tool;
            h.advance(kStepAnimation);
        }
        ASSERT_TRUE(h.tap("btn_locket"));
        EXPECT_TRUE(flag(foundKey("locket")));
        ASSERT_TRUE(h.tap("close"));
        ASSERT_TRUE(h.tap("cellar_door"));
        h.advance(kDoorAndRoomChange);
        EXPECT_TRUE(flag("cellar_door"));

        // The stone door leads through the cutscene between the levels into the crypt (level two is
        // played in LevelTwoTest).
        ASSERT_NE(h.findOfType<AnimationScene>(), nullptr) << h.dumpTree(4);
        EXPECT_EQ(ServiceProvider::getInstance().getUserService()->getCurrentLocationID(), "crypt");
        h.advance(1.5f);
        EXPECT_EQ(h.textOf("txt"), t("INTERLUDE_1"));
        ASSERT_TRUE(h.tap("skip_video"));
        h.advance(kRoomChange);
        EXPECT_EQ(room(), "crypt");
        EXPECT_EQ(number("Currenttt"), 2);
        EXPECT_FALSE(h.isShown("back")) << "level two cannot be left back into level one";
    }

    engine::testing::Harness h;
    GameApplication app{kDemo};
};

class ChapterOne : public ChapterPlayer, public ::testing::WithParamInterface<engine::Size> {
protected:
    ChapterOne() : ChapterPlayer(options(GetParam())) {}
};

TEST_P(ChapterOne, FromNewGameIntoLevelTwoWithTapsAndDrags) {
    playTheChapter();
}

TEST_P(ChapterOne, LeavingMidPuzzleAndComingBackShowsWhatTheFlagsSay) {
    skipIntoTheHall();
    lightTheHall();
    searchTheLibrary();
    goBack("zero");
    goThrough("hall_arch_kitchen", "second", kRoomChange);
    h.tap("kitchen_oilcan");
    goBack("zero");
    goThrough("hall_stairs", "third", kRoomChange);

    // One of the safe's two steps, then out of the room and back in.
    h.tap("study_safe");
    dragTool("oil_can");
    h.advance(kStepAnimation);
    h.tap("close");
    goBack("zero");
    goThrough("hall_stairs", "third", kRoomChange);

    EXPECT_FALSE(h.isShown("study_safe_rust")) << "the oiled safe keeps its look in the room";
    EXPECT_FALSE(h.isShown("study_safe_open"));
    ASSERT_TRUE(h.tap("study_safe"));
    EXPECT_FALSE(h.isShown("sf_rust"));
    EXPECT_TRUE(h.isShown("sf_shine"));
    EXPECT_TRUE(h.isShown("sf_door"));
    EXPECT_EQ(toolInBar("oil_can"), nullptr) << "used up: it is no longer in the bar";
    dragTool("brass_key");  // the pending step takes the key
    EXPECT_TRUE(flag("study_safe"));
}

// The strip's back button stays above an open close-up (the top one, on the frame's corner, steps aside
// until the window closes): leaving the room through it closes the close-up for good, and the room left
// behind and the next one both answer taps again.
TEST_P(ChapterOne, GoingBackWithACloseUpOpenLeavesNothingHalfOpen) {
    skipIntoTheHall();
    lightTheHall();
    goThrough("hall_stairs", "third", kRoomChange);
    EXPECT_TRUE(h.isShown("back_duplicate"));
    for (int visit = 0; visit < 2; ++visit) {  // and once more, on the second visit
        const char* back = "back";
        ASSERT_TRUE(h.tap("study_safe"));
        ASSERT_TRUE(windowOpen());
        h.step();
        EXPECT_FALSE(h.isShown("back_duplicate")) << "the top back button would sit on the frame";
        goThrough(back, "zero", kRoomChange);
        EXPECT_FALSE(windowOpen()) << back;
        EXPECT_EQ(h.find("sf_door"), nullptr) << "the close-up went with its room";
        ASSERT_TRUE(h.tap("hall_clock"));
        EXPECT_TRUE(windowOpen()) << "the hall's zones answer again";
        ASSERT_TRUE(h.tap("close"));
        goThrough("hall_stairs", "third", kRoomChange);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ChapterOne,
                         ::testing::Values(engine::Size{960, 640}, engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Quitting in the middle of a room and starting again: one process plays into the study, takes the safe's
// first step and closes; a second process on the same save file resumes there with the inventory and the
// solved zones as they were. The two phases are this program again, with one DISABLED_ test selected.
constexpr const char* kSaveFileVariable = "DREAD_CHAPTER_SAVE_FILE";

std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return test_support::phaseSave(kSaveFileVariable);
}

class ChapterOneRestart : public ChapterPlayer {
protected:
    ChapterOneRestart() : ChapterPlayer(options({960, 640}, phaseStore())) {}
    void SetUp() override {
        if (!std::getenv(kSaveFileVariable)) GTEST_SKIP() << "runs only as a phase of ChapterOneResume";
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());  // the persistent save store
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
};

TEST_F(ChapterOneRestart, DISABLED_PlayIntoTheStudyAndQuit) {
    skipIntoTheHall();
    lightTheHall();
    goThrough("hall_arch_kitchen", "second", kRoomChange);
    h.tap("kitchen_oilcan");
    goBack("zero");
    goThrough("hall_stairs", "third", kRoomChange);
    h.tap("study_safe");
    dragTool("oil_can");
    h.advance(kStepAnimation);
    GameApplication::saveProgress();  // what the desktop does when its window closes
}

TEST_F(ChapterOneRestart, DISABLED_ContinueWhereItStopped) {
    ASSERT_TRUE(h.tap("play_btn"));  // Continue: the intro was seen
    h.advance(0.2f);
    ASSERT_EQ(room(), "third");
    EXPECT_FALSE(h.isShown("study_safe_rust"));
    EXPECT_NE(toolInBar("candle"), nullptr);
    EXPECT_EQ(toolInBar("oil_can"), nullptr);
    EXPECT_EQ(toolInBar("matches"), nullptr);
    EXPECT_TRUE(flag("hall_candles"));
    goBack("zero");
    EXPECT_TRUE(h.isShown("hall_flames")) << "the lit candelabra stays lit";
    EXPECT_FALSE(h.isShown("hall_candle_mid")) << "without the candle that was taken";
    EXPECT_FALSE(h.isShown("hall_matches"));
}

// Two games in one process save exactly what two processes save: the whole chapter played twice here, and
// once in a process of its own (this program again, with one DISABLED_ test selected), give the same keys
// and values in the save store, the exit-time values included.
constexpr const char* kSaveKeysFileVariable = "DREAD_CHAPTER_SAVE_KEYS_FILE";

class OneGame : public ChapterPlayer {
public:
    OneGame() : ChapterPlayer(options({960, 640})) {}
    // Every value of the in-memory save store after the chapter, one "kind key=value" a line.
    std::string playAndListTheSaveKeys() {
        SetUp();
        playTheChapter();
        GameApplication::saveProgress();
        std::ostringstream keys;
        const DBSaverHelper& saved = DBSaverHelper::getInstance();
        for (const auto& [key, value] : saved.booleans) keys << "bool " << key << "=" << value << "\n";
        for (const auto& [key, value] : saved.integers) keys << "int " << key << "=" << value << "\n";
        for (const auto& [key, value] : saved.strings) keys << "string " << key << "=" << value << "\n";
        return keys.str();
    }
    void TestBody() override {}
};

TEST(ChapterOneTwice, DISABLED_PlayOnceAndWriteTheSaveKeys) {
    const char* file = std::getenv(kSaveKeysFileVariable);
    if (!file) GTEST_SKIP() << "runs only as the second process of ChapterOneTwice";
    std::ofstream(file) << OneGame().playAndListTheSaveKeys();
}

TEST(ChapterOneTwice, TwoGamesInOneProcessSaveWhatTwoProcessesSave) {
    const std::string first = OneGame().playAndListTheSaveKeys();
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the first game did not reach the end";
    const std::string second = OneGame().playAndListTheSaveKeys();
    ASSERT_NE(first.find("bool cellar_door"), std::string::npos) << first;
    EXPECT_EQ(second, first);

    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string keysFile = dir.file("keys.txt");
    const test_support::PhaseResult played =
        test_support::runPhase("env " + std::string(kSaveKeysFileVariable) + "='" + keysFile + "' ",
                               "ChapterOneTwice.DISABLED_PlayOnceAndWriteTheSaveKeys", dir.file("play.log"));
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_NE(played.output.find("[  PASSED  ] 1 test"), std::string::npos) << played.output;
    std::stringstream keys;
    keys << std::ifstream(keysFile).rdbuf();
    EXPECT_EQ(keys.str(), first);
}

TEST(ChapterOneResume, QuittingInARoomAndStartingAgainResumesThere) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string env = std::string("env ") + kSaveFileVariable + "='" + dir.file("save.db") + "' ";
    auto phase = [&](const std::string& name) {
        const test_support::PhaseResult r =
            test_support::runPhase(env, "ChapterOneRestart.DISABLED_" + name, dir.file(name + ".log"));
        return std::pair{r.status, r.output};
    };
    auto [played, playLog] = phase("PlayIntoTheStudyAndQuit");
    ASSERT_EQ(played, 0) << playLog;
    ASSERT_NE(playLog.find("[  PASSED  ] 1 test"), std::string::npos) << playLog;
    auto [resumed, resumeLog] = phase("ContinueWhereItStopped");
    EXPECT_EQ(resumed, 0) << resumeLog;
    EXPECT_NE(resumeLog.find("[  PASSED  ] 1 test"), std::string::npos) << resumeLog;
}

}  // namespace
