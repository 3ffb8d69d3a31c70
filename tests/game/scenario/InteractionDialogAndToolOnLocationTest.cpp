// The gallery and the nursery of the demo, played as a player plays them, by taps and drags on what the
// screen shows: the tapestry that slides aside (interaction), the music box (click-and-open), the nanny's
// dialog with its choices and her lantern (dialog and tools), the lantern's light poured on the dark corner
// (a tool on the room) and the ghost child who wants her doll (a tool on the room that opens a dialog).
// Each is checked on the screen and in the save store, with wrong choices and wrong tools, leaving mid-way,
// and quitting and resuming in a second process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/support/ScreenReading.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/render/Font.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

constexpr float kRoomChange = 1.1f;
constexpr float kTapestry = 1.5f;  // eight/anim_tapestry: 80 frames
constexpr float kMusicBox = 1.8f;  // eight/anim_musicbox: 100 frames
constexpr float kLight = 2.0f;     // nine/anim_light: 110 frames
constexpr float kDoll = 1.3f;      // nine/anim_doll: 70 frames
constexpr float kNextLine = 1.6f;  // a chosen reply's next line comes 1.5 s later
constexpr float kTerminal = 3.6f;  // a terminal line closes its window 3.5 s after it began

std::string foundKey(const std::string& tool) {
    return "was_found_toolkey_prefix_tool" + tool;
}
std::string usedKey(const std::string& tool) {
    return "was_used_toolkey_prefix_tool" + tool;
}

class NurseryPlayer : public ::testing::Test {
protected:
    explicit NurseryPlayer(engine::Size frame = {960, 640}, std::shared_ptr<engine::KeyValueStore> store = {},
                           const char* language = "en")
        : h(options(frame, std::move(store), language)) {}

    static engine::testing::HarnessOptions options(engine::Size frame,
                                                   std::shared_ptr<engine::KeyValueStore> store,
                                                   const char* language) {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo;
        o.frameSize = frame;
        o.store = std::move(store);
        o.language = language;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(h.launch(app));
        h.step();
    }

    bool flag(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }
    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    static std::string t(const std::string& key) { return Translator::Instance().t(key); }
    std::string hintShown() const {
        return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : std::string();
    }
    std::string line() const { return h.textOf("scroll_line.txt"); }
    std::string reply() const { return h.textOf("scroll_main.txt"); }
    std::string option(int n) const { return h.textOf("scroll_opt_" + std::to_string(n) + ".txt"); }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }
    // Drags a tool from the bar and lifts the finger at `to` (world units).
    void dragToolTo(const std::string& toolId, engine::Vec2 to) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        h.dragFromTo(engine::testing::Harness::centerOf(picture), to);
    }
    void dragToolOnto(const std::string& toolId, const std::string& node) {
        engine::Node* target = h.find(node);
        ASSERT_NE(target, nullptr) << node;
        dragToolTo(toolId, engine::testing::Harness::centerOf(target));
    }

    void goThrough(const std::string& node, const std::string& to) {
        ASSERT_TRUE(h.tap(node));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }

    // New Game, the intro skipped, through the master's portrait into the gallery.
    void intoTheGallery() {
        h.tap("new_game_btn");
        h.advance(1.0f);
        h.tap("skip_video");
        h.advance(kRoomChange + 6.1f);
        ASSERT_EQ(room(), "zero");
        goThrough("hall_portrait", "eight");
    }

    // The gallery: the tapestry aside, the music box wound, the doll taken, through the nursery door.
    void throughTheGallery() {
        ASSERT_TRUE(h.tap("gallery_tapestry"));
        h.advance(kTapestry);
        ASSERT_TRUE(h.tap("gallery_musicbox"));
        ASSERT_TRUE(h.tap("btn_wind"));
        h.advance(kMusicBox);
        ASSERT_TRUE(h.tap("close"));
        ASSERT_TRUE(h.tap("gallery_doll"));
        goThrough("gallery_door", "nine");
    }

    // The nanny's dialog, the polite way to her lantern.
    void talkToTheNannyForHerLantern() {
        ASSERT_TRUE(h.tap("nursery_nanny"));
        h.advance(kNextLine);
        ASSERT_TRUE(h.tap("btn_opt_1"));
        h.advance(kNextLine);
        ASSERT_TRUE(h.tap("btn_opt_1"));
        h.advance(kNextLine);
        ASSERT_TRUE(h.tap("btn_award"));
    }

    void lightTheCorner() {
        dragToolOnto("lantern", "nursery_corner");
        h.advance(kLight);
    }

    engine::testing::Harness h;
    GameApplication app{kDemo};
};

TEST_F(NurseryPlayer, TheTapestrySlidesAsideOnceAndTheRoomRemembersIt) {
    intoTheGallery();
    EXPECT_FALSE(h.isShown("gallery_musicbox")) << "the music box is behind the tapestry";
    ASSERT_TRUE(h.tap("gallery_tapestry"));
    EXPECT_FALSE(h.isShown("gallery_tapestry")) << "the animation's tapestry takes the hanging one's place";
    EXPECT_FALSE(flag("gallery_tapestry")) << "solved only at the animation's last frame";
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/chains.mp3"), 1u);
    h.advance(kTapestry);
    EXPECT_TRUE(flag("gallery_tapestry"));
    EXPECT_TRUE(h.isShown("gallery_niche"));
    EXPECT_TRUE(h.isShown("gallery_musicbox"));
    EXPECT_FALSE(h.isShown("a_tapestry")) << "the animation's node stays in the room, hidden";

    h.tap("back");
    h.advance(kRoomChange);
    goThrough("hall_portrait", "eight");
    EXPECT_FALSE(h.isShown("gallery_tapestry"));
    EXPECT_TRUE(h.isShown("gallery_musicbox")) << "a solved interaction shows its after-state at every visit";
}

TEST_F(NurseryPlayer, TheMusicBoxPlaysItsTuneAndUnlocksTheNurseryDoor) {
    intoTheGallery();
    ASSERT_TRUE(h.tap("gallery_door"));
    EXPECT_EQ(hintShown(), t("NURSERY_DOOR_LOCKED"));
    EXPECT_EQ(room(), "eight");
    h.advance(3.1f);
    ASSERT_TRUE(h.tap("gallery_tapestry"));
    h.advance(kTapestry);

    ASSERT_TRUE(h.tap("gallery_musicbox"));
    ASSERT_TRUE(windowOpen());
    EXPECT_EQ(h.textOf("message.txt"), t("MUSICBOX_MESSAGE"));
    engine::Node* message = h.find("message");
    engine::Node* label = h.find("message.txt");
    ASSERT_TRUE(message && label);
    EXPECT_EQ(label->getContentSize().width, message->getContentSize().width - 20);
    EXPECT_EQ(label->getContentSize().height, message->getContentSize().height * 2);
    EXPECT_TRUE(h.isShown("mb_closed"));
    ASSERT_TRUE(h.tap("btn_wind"));
    EXPECT_FALSE(flag("gallery_musicbox")) << "solved when the tune ends";
    h.advance(kMusicBox);
    EXPECT_TRUE(flag("gallery_musicbox"));
    EXPECT_TRUE(h.isShown("mb_open"));
    EXPECT_FALSE(h.isShown("mb_closed"));
    EXPECT_FALSE(h.isShown("btn_wind"));
    EXPECT_FALSE(h.isShown("message")) << "the box is wound: nothing asks to wind it any more";
    ASSERT_TRUE(h.tap("close"));

    ASSERT_TRUE(h.tap("gallery_musicbox"));
    EXPECT_TRUE(windowOpen()) << "a click-and-open window opens again when solved";
    EXPECT_TRUE(h.isShown("btn_wind")) << "with its button active, as its layout has it";
    ASSERT_TRUE(h.tap("close"));
    goThrough("gallery_door", "nine");
}

TEST_F(NurseryPlayer, TheNannyAnswersEachChoiceAndGivesHerLanternOnlyToThePolite) {
    intoTheGallery();
    throughTheGallery();
    EXPECT_TRUE(h.isShown("nursery_nanny"));

    // Rude: she says good night and the window closes by itself.
    ASSERT_TRUE(h.tap("nursery_nanny"));
    ASSERT_TRUE(windowOpen());
    EXPECT_FALSE(h.isShown("nursery_nanny")) << "her figure in the room steps aside while she talks";
    EXPECT_EQ(option(1), t("NANNY_HELLO_POLITE"));
    EXPECT_EQ(option(2), t("NANNY_HELLO_RUDE"));
    EXPECT_EQ(line(), "") << "her line comes 1.5 s after the window opens";
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("NANNY_HELLO"));
    ASSERT_TRUE(h.tap("btn_opt_2"));
    EXPECT_EQ(reply(), t("NANNY_HELLO_RUDE")) << "the player's reply shows at once";
    EXPECT_EQ(line(), "");
    EXPECT_EQ(option(1), "") << "the options of a state that ended go blank";
    h.advance(0.6f);
    EXPECT_EQ(line(), t("NANNY_RUDE"));
    h.advance(1.0f);
    EXPECT_EQ(reply(), "");
    EXPECT_TRUE(windowOpen());
    h.advance(2.1f);
    EXPECT_FALSE(windowOpen()) << "a terminal line closes the window 3.5 s after it began";
    EXPECT_TRUE(h.isShown("nursery_nanny"));
    EXPECT_FALSE(flag(foundKey("lantern")));

    // Polite, then leaving: she lets the player go.
    ASSERT_TRUE(h.tap("nursery_nanny"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("NANNY_HELLO")) << "every opening starts the talk again";
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("NANNY_AUNT"));
    EXPECT_EQ(option(1), t("NANNY_AUNT_HELP"));
    auto* scroll = dynamic_cast<engine::ScrollView*>(h.find("scroll_line"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize().height, scroll->getContentSize().height * 3)
        << "each state prepares the line again without growing its scrolled area out of sight";
    EXPECT_NEAR(h.find("scroll_line.txt")->getWorldBoundingBox().getMaxY(),
                scroll->getWorldBoundingBox().getMaxY(), 1.f);
    ASSERT_TRUE(h.tap("btn_opt_2"));
    h.advance(kTerminal);
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(flag("nursery_nanny"));

    // Polite and helpful: the lantern.
    ASSERT_TRUE(h.tap("nursery_nanny"));
    h.advance(kNextLine);
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(kNextLine);
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(0.6f);
    EXPECT_EQ(line(), t("NANNY_GIFT"));
    EXPECT_TRUE(h.isShown("fon"));
    ASSERT_TRUE(h.isShown("btn_award"));
    auto* award = dynamic_cast<engine::Button*>(h.find("btn_award"));
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->getNormalTextureName(), "tools/lantern.png");
    ASSERT_TRUE(h.tap("btn_award"));
    EXPECT_TRUE(flag("nursery_nanny"));
    EXPECT_TRUE(flag(foundKey("lantern")));
    EXPECT_NE(toolInBar("lantern"), nullptr);
    EXPECT_FALSE(windowOpen()) << "a terminal award closes the window";
    EXPECT_TRUE(h.isShown("nursery_nanny"));

    ASSERT_TRUE(h.tap("nursery_nanny"));
    EXPECT_FALSE(windowOpen()) << "a solved dialog opens no more";
}

TEST_F(NurseryPlayer, LeavingMidDialogAndComingBackStartsTheTalkAgain) {
    intoTheGallery();
    throughTheGallery();
    ASSERT_TRUE(h.tap("nursery_nanny"));
    h.advance(kNextLine);
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(kNextLine);
    ASSERT_EQ(line(), t("NANNY_AUNT"));
    goThrough("back", "eight");
    EXPECT_FALSE(windowOpen());
    goThrough("gallery_door", "nine");
    EXPECT_TRUE(h.isShown("nursery_nanny"));
    ASSERT_TRUE(h.tap("nursery_nanny"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("NANNY_HELLO"));
    EXPECT_EQ(option(2), t("NANNY_HELLO_RUDE"));

    // Closing the window mid-talk is the same.
    ASSERT_TRUE(h.tap("btn_opt_1"));
    ASSERT_TRUE(h.tap("close"));
    h.advance(kNextLine);
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(h.isShown("nursery_nanny"));
    ASSERT_TRUE(h.tap("nursery_nanny"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("NANNY_HELLO"));
}

TEST_F(NurseryPlayer, TheLanternLightsTheCornerOnlyWhereTheFingerLifts) {
    intoTheGallery();
    throughTheGallery();
    talkToTheNannyForHerLantern();
    engine::Node* corner = h.find("nursery_corner");
    ASSERT_NE(corner, nullptr);
    const engine::Rect zone = corner->getWorldBoundingBox();

    // The wrong tool on the corner: refused, it springs back.
    engine::Node* doll = toolInBar("rag_doll");
    ASSERT_NE(doll, nullptr);
    const engine::Vec2 home = doll->getPosition();
    dragToolOnto("rag_doll", "nursery_corner");
    EXPECT_TRUE(h.isShown("nursery_dark"));
    EXPECT_FALSE(flag("nursery_child_doll"))
        << "the child she would go to is not shown yet: no drop counts on her";
    ASSERT_NE(toolInBar("rag_doll"), nullptr);
    EXPECT_EQ(toolInBar("rag_doll")->getPosition(), home);
    EXPECT_EQ(toolInBar("rag_doll")->getOpacity(), 255);

    // The lantern lifted left of the corner, by most of the dragged picture's width: its lower right
    // corner is over the corner, the finger is not. Nothing happens.
    const engine::Rect copy = h.find("DUBLERlantern")->getWorldBoundingBox();
    ASSERT_GT(copy.size.width, 0.f);
    dragToolTo("lantern", {zone.getMinX() - copy.size.width * 0.9f, zone.getMidY()});
    EXPECT_FALSE(flag("nursery_corner"));
    EXPECT_NE(toolInBar("lantern"), nullptr);
    dragToolOnto("lantern", "nursery_nanny");
    EXPECT_FALSE(flag("nursery_corner"));

    // Lifted just inside the corner's right edge (the picture's lower right corner is past it): taken.
    dragToolTo("lantern", {zone.getMaxX() - 4.f, zone.getMidY()});
    EXPECT_TRUE(flag("nursery_corner"));
    EXPECT_TRUE(flag(usedKey("lantern")));
    EXPECT_EQ(toolInBar("lantern"), nullptr);
    EXPECT_TRUE(h.isShown("nursery_dark")) << "the room changes when the light has spread";
    h.advance(kLight);
    EXPECT_FALSE(h.isShown("nursery_dark"));
    EXPECT_TRUE(h.isShown("nursery_lamp"));
    EXPECT_TRUE(h.isShown("nursery_child"));

    goThrough("back", "eight");
    goThrough("gallery_door", "nine");
    EXPECT_FALSE(h.isShown("nursery_dark")) << "the lit corner stays lit";
    EXPECT_TRUE(h.isShown("nursery_child"));
}

TEST_F(NurseryPlayer, TheChildWantsHerDollAndTheDollOpensHerSecondDialog) {
    intoTheGallery();
    throughTheGallery();
    talkToTheNannyForHerLantern();
    lightTheCorner();

    // Before the doll: she asks for it, and the talk ends by itself.
    ASSERT_TRUE(h.tap("nursery_child"));
    ASSERT_TRUE(windowOpen());
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_SAD"));
    EXPECT_EQ(option(1), t("CHILD_SAD_PROMISE"));
    EXPECT_EQ(option(2), "");
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(kTerminal);
    EXPECT_FALSE(windowOpen());

    // The doll dropped on her while her window is open is not taken by the room.
    ASSERT_TRUE(h.tap("nursery_child"));
    dragToolOnto("rag_doll", "nursery_child");
    EXPECT_FALSE(flag("nursery_child_doll"));
    ASSERT_TRUE(h.tap("close"));

    // Given in the room, it opens her second dialog at the animation's end.
    dragToolOnto("rag_doll", "nursery_child");
    EXPECT_TRUE(flag("nursery_child_doll"));
    EXPECT_TRUE(flag(usedKey("rag_doll")));
    EXPECT_FALSE(windowOpen());
    h.advance(kDoll);
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(h.isShown("nursery_child.doll") || !h.isShown("nursery_child"))
        << "the doll is in her arms (her figure steps aside while she talks)";
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_HAPPY"));

    // Two ways to her bell: sleep first, then the aunt.
    ASSERT_TRUE(h.tap("btn_opt_2"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_SLEEP"));
    ASSERT_TRUE(h.tap("close"));
    EXPECT_FALSE(flag("nursery_child"));

    ASSERT_TRUE(h.tap("nursery_child"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_HAPPY")) << "once the doll is given, a tap opens the second dialog";
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_AUNT"));
    ASSERT_TRUE(h.tap("btn_opt_1"));
    h.advance(0.6f);
    ASSERT_TRUE(h.tap("btn_award"));
    EXPECT_TRUE(flag("nursery_child"));
    EXPECT_TRUE(flag(foundKey("silver_bell")));
    EXPECT_FALSE(windowOpen());
    ASSERT_TRUE(h.tap("nursery_child"));
    EXPECT_FALSE(windowOpen()) << "her own key set, a tap does nothing";
}

// Every line of both dialogs, in both languages, fits the scroll view that shows it (no line is cut off
// below), and the dialog window lies inside the smallest screens the game must fit.
class NurseryOnSmallScreens : public NurseryPlayer,
                              public ::testing::WithParamInterface<std::tuple<engine::Size, const char*>> {
protected:
    NurseryOnSmallScreens() : NurseryPlayer(std::get<0>(GetParam()), {}, std::get<1>(GetParam())) {}
    // Lines the text of key takes in the label of scroll (its width less the label margin), and the
    // lines the scroll view shows.
    std::pair<size_t, size_t> linesOf(const std::string& key, const std::string& scroll) const {
        auto* view = h.find(scroll);
        auto* label = dynamic_cast<engine::Text*>(h.find(scroll + ".txt"));
        EXPECT_TRUE(view && label) << scroll;
        if (!view || !label) return {0, 0};
        engine::FontService& fonts = engine::FontService::instance();
        const float lineHeight = fonts.lineHeight(label->getFontName(), label->getFontSize());
        const size_t lines = fonts
                                 .breakLines(label->getFontName(), label->getFontSize(), t(key),
                                             view->getContentSize().width - 20.f)
                                 .size();
        return {lines, static_cast<size_t>(view->getContentSize().height / lineHeight)};
    }
};

TEST_P(NurseryOnSmallScreens, EveryDialogLineFitsItsScrollView) {
    intoTheGallery();
    throughTheGallery();
    ASSERT_TRUE(h.tap("nursery_nanny"));
    ASSERT_TRUE(windowOpen());

    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    for (const char* node : {"picture", "close", "btn_opt_1", "btn_opt_2"}) {
        const engine::Rect box = h.find(node)->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), origin.x) << node;
        EXPECT_LE(box.getMaxX(), origin.x + screen.width) << node;
    }
    const std::vector<const char*> lines = {"NANNY_HELLO", "NANNY_RUDE", "NANNY_AUNT", "NANNY_BYE",
                                            "NANNY_GIFT",  "CHILD_SAD",  "CHILD_WAIT", "CHILD_HAPPY",
                                            "CHILD_SLEEP", "CHILD_AUNT", "CHILD_GIFT"};
    const std::vector<const char*> replies = {"NANNY_HELLO_POLITE", "NANNY_HELLO_RUDE",  "NANNY_AUNT_HELP",
                                              "NANNY_AUNT_LEAVE",   "CHILD_SAD_PROMISE", "CHILD_HAPPY_AUNT",
                                              "CHILD_HAPPY_SLEEP",  "CHILD_SLEEP_AUNT",  "CHILD_AUNT_THANKS"};
    for (const char* key : lines) {
        auto [needed, shown] = linesOf(key, "scroll_line");
        EXPECT_GT(needed, 0u) << key;
        EXPECT_LE(needed, shown) << key;
    }
    for (const char* key : replies) {
        for (const char* scroll : {"scroll_opt_1", "scroll_main"}) {
            auto [needed, shown] = linesOf(key, scroll);
            EXPECT_LE(needed, shown) << key << " in " << scroll;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NurseryOnSmallScreens,
                         ::testing::Combine(::testing::Values(engine::Size{960, 640}, engine::Size{800, 600}),
                                            ::testing::Values("en", "ru")),
                         [](const ::testing::TestParamInfo<std::tuple<engine::Size, const char*>>& info) {
                             return std::to_string(static_cast<int>(std::get<0>(info.param).width)) + "x" +
                                    std::to_string(static_cast<int>(std::get<0>(info.param).height)) + "_" +
                                    std::get<1>(info.param);
                         });

// Quitting in the nursery and starting again: one process lights the corner and closes; a second process
// on the same save file resumes there, the corner lit, the lantern used up, the nanny's gift given.
constexpr const char* kSaveFileVariable = "DREAD_NURSERY_SAVE_FILE";

std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return test_support::phaseSave(kSaveFileVariable);
}

class NurseryRestart : public NurseryPlayer {
protected:
    NurseryRestart() : NurseryPlayer({960, 640}, phaseStore()) {}
    void SetUp() override {
        if (!std::getenv(kSaveFileVariable)) GTEST_SKIP() << "runs only as a phase of NurseryResume";
        ServiceProvider::getInstance().setDbService(
            std::make_shared<DBServiceImpl>());  // the persistent save store
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
};

TEST_F(NurseryRestart, DISABLED_LightTheCornerAndQuit) {
    intoTheGallery();
    throughTheGallery();
    talkToTheNannyForHerLantern();
    lightTheCorner();
    ASSERT_TRUE(h.tap("nursery_child"));  // quit in the middle of her first talk
    h.advance(kNextLine);
    GameApplication::saveProgress();
}

TEST_F(NurseryRestart, DISABLED_ContinueInTheNursery) {
    ASSERT_TRUE(h.tap("play_btn"));
    h.advance(0.2f);
    ASSERT_EQ(room(), "nine");
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(h.isShown("nursery_dark"));
    EXPECT_TRUE(h.isShown("nursery_child"));
    EXPECT_EQ(toolInBar("lantern"), nullptr);
    ASSERT_TRUE(h.tap("nursery_nanny"));
    EXPECT_FALSE(windowOpen()) << "her gift was given";
    ASSERT_TRUE(h.tap("nursery_child"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), t("CHILD_SAD")) << "her talk starts again";
    ASSERT_TRUE(h.tap("close"));
    dragToolOnto("rag_doll", "nursery_child");
    h.advance(kDoll + kNextLine);
    EXPECT_EQ(line(), t("CHILD_HAPPY"));
    ASSERT_TRUE(h.tap("close"));

    // The gallery as it was left: the tapestry aside, the music box played, the door open.
    goThrough("back", "eight");
    EXPECT_FALSE(h.isShown("gallery_tapestry"));
    EXPECT_TRUE(h.isShown("gallery_musicbox"));
    EXPECT_FALSE(h.isShown("gallery_doll"));
    goThrough("gallery_door", "nine");
}

TEST(NurseryResume, QuittingInTheNurseryAndStartingAgainResumesThere) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string env = std::string("env ") + kSaveFileVariable + "='" + dir.file("save.db") + "' ";
    auto phase = [&](const std::string& name) {
        const test_support::PhaseResult r =
            test_support::runPhase(env, "NurseryRestart.DISABLED_" + name, dir.file(name + ".log"));
        return std::pair{r.status, r.output};
    };
    auto [played, playLog] = phase("LightTheCornerAndQuit");
    ASSERT_EQ(played, 0) << playLog;
    ASSERT_NE(playLog.find("[  PASSED  ] 1 test"), std::string::npos) << playLog;
    auto [resumed, resumeLog] = phase("ContinueInTheNursery");
    EXPECT_EQ(resumed, 0) << resumeLog;
    EXPECT_NE(resumeLog.find("[  PASSED  ] 1 test"), std::string::npos) << resumeLog;
}

}  // namespace
