/*
 * Runs cutscenes inside a launched app and checks their subtitles, effects, music and the scene
 * that follows. The cutscene to play is handed over only through the stored number "Currenttt",
 * which play() writes before it creates the scene and which has grown by one once that cutscene
 * ends. Simulated time drives everything: play() comes first, then pastSetUp(), then one
 * nextUpdate() for each second of the timeline.
 */
#include "../app/AppTestSupport.h"
#include "cutscenes/AnimationScene.h"
#include "cutscenes/ManagerAnimationScene.h"
#include "engine/app/Device.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "location/GameScene.h"
#include "scenes/MenuScene.h"

using app_test::ShellTest;
using Kind = engine::RecordingAudio::CallKind;

namespace {
class Cutscene : public ShellTest {
protected:
    // Starts the cutscene numbered `number` from the menu, as Continue would (without the fade).
    void play(int number) {
        launch();
        db()->setIntByKey("Currenttt", number);
        engine::Director::instance().replaceScene(AnimationScene::createScene());
        // The step lets the director carry out the replacement before the new scene is looked up.
        h.step();
        ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
    }
    // Past the set-up (0.3 s after the scene starts), between two per-second updates.
    void pastSetUp() { h.advance(0.35f); }
    // Starting between two updates, a whole second crosses just one, so the first call brings
    // second 0 and the fourth second 3.
    void nextUpdate() { h.advance(1.0f); }
    std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    engine::Color4B colorOf(const std::string& path) {
        // A node that is absent or is no Text gives the default colour, so that no null pointer is
        // read.
        auto* text = dynamic_cast<engine::Text*>(h.find(path));
        return text ? text->getTextColor() : engine::Color4B{};
    }
};
}  // namespace

TEST_F(Cutscene, SubtitlesAppearAtTheirSecondsAndEffectsPlayWhateverTheSwitch) {
    // Set before play() launches the app, so the switch is off for the whole run.
    h.store().setBool("enable_sound", false);
    play(0);
    EXPECT_TRUE(engine::Device::isKeepScreenOn());
    EXPECT_TRUE(h.isShown("loading_name"));
    EXPECT_EQ(h.textOf("loading_name.txt"), "Loading, please wait");
    pastSetUp();
    EXPECT_FALSE(h.isShown("loading_name"));
    EXPECT_EQ(h.textOf("ANIMATION_NODE.txt"), "");
    EXPECT_EQ(h.textOf("skip_video"), "Skip");
    EXPECT_EQ(h.audio().countOf(Kind::PlayBackgroundMusic), 0u) << "music is switched off";

    nextUpdate();  // second 0
    EXPECT_EQ(h.textOf("ANIMATION_NODE.txt"), "It was a dark night.");
    EXPECT_EQ(colorOf("ANIMATION_NODE.txt"), (engine::Color4B{200, 10, 20, 255}));
    nextUpdate();  // second 1: an effect and no text
    EXPECT_EQ(h.audio().countOf(Kind::PlayEffect, "sound/knock.wav"), 1u);
    EXPECT_EQ(h.textOf("ANIMATION_NODE.txt"), "It was a dark night.");
    nextUpdate();  // second 2: nothing due
    EXPECT_EQ(h.textOf("ANIMATION_NODE.txt"), "It was a dark night.");
    nextUpdate();  // second 3
    EXPECT_EQ(h.textOf("ANIMATION_NODE.txt"), "The house stood empty.");
    EXPECT_EQ(colorOf("ANIMATION_NODE.txt"), (engine::Color4B{1, 2, 3, 128}));
    // Four updates, for seconds 0 to 3, leave the count at 4.
    EXPECT_FLOAT_EQ(h.findOfType<AnimationScene>()->getCount(), 4.f);
}

TEST_F(Cutscene, SkippingEndsItExactlyAsPlayingItOut) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "played out");
        // Drops the calls of the first pass, or the second would count the intro music twice.
        h.audio().clear();
        play(0);
        pastSetUp();
        EXPECT_EQ(h.audio().countOf(Kind::PlayBackgroundMusic, "sound/intro.mp3"), 1u);
        EXPECT_FALSE(h.audio().calls().back().loop);
        if (skip) {
            h.tap("skip_video");
            h.tap("skip_video");  // a second tap while the scene fades out changes nothing
        } else {
            h.advance(6.1f);
        }
        // The number moves on when the cutscene ends, before the fade is over; the check after the
        // fade shows that nothing raises it again to 2.
        EXPECT_EQ(db()->getIntByKey("Currenttt"), 1);
        h.advance(0.6f);
        auto* room = h.findOfType<GameScene>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->getLocationData().id, "zero");
        EXPECT_EQ(db()->getIntByKey("Currenttt"), 1);
    }
}

TEST_F(Cutscene, SceneAfterChainsCutscenesAndFinallyReturnsToTheMenu) {
    play(1);
    pastSetUp();
    nextUpdate();
    // No "txt" in this layout: the subtitle goes to the entry's node path.
    EXPECT_EQ(h.textOf("ANIMATION_NODE.panel.caption"), "A letter arrived.");
    EXPECT_EQ(h.find("skip_video"), nullptr);
    h.advance(1.7f);  // the 2-second timeline ends; "ANIMATION_SCENE" follows
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 2);
    h.advance(1.0f);
    ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
    h.advance(3.0f);  // cutscene 2 names no scene: the menu follows
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 3);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
}

TEST_F(Cutscene, ANumberWithoutCutsceneReturnsToTheMenu) {
    play(7);
    pastSetUp();
    EXPECT_EQ(h.find("ANIMATION_NODE"), nullptr);
    h.advance(0.6f);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    // With no cutscene played, the number stays at 7 and does not move on to 8.
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 7);
}
