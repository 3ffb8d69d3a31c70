// Esc and the game's own menus, played on the demo: what Back does in each case, the pause menu and its
// way into the settings, and settings that hold across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"
#include "ads/DesktopAdMobPlugin.h"
#include "app/GameApplication.h"
#include "app/GameSettings.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "cutscenes/ManagerAnimationScene.h"
#include "engine/app/Device.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/layout/Timeline.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/support/DemoGame.h"
#include "hints/TimeSaverHelper.h"
#include "location/GameScene.h"
#include "scenes/MenuScene.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

// Outlasts a 1 s fade between rooms, so the new room alone is up when a test looks.
constexpr float kRoomChange = 1.1f;
using Key = engine::Director::Key;
using Call = engine::RecordingAudio::CallKind;

// The demo launched to the menu; rooms are entered as Continue does, and given their first moments.
class Keys : public game_test::DemoGameTest {
protected:
    // Hides the base method of the same name, so the qualified call below is needed: a bare
    // enterRoom would call itself for ever. The rooms in `before` are those Back can return to;
    // left empty, there is nowhere to go back to.
    void enterRoom(const std::string& room, const std::vector<std::string>& before = {}) {
        DemoGameTest::enterRoom(room, before);
        h.advance(0.2f);
    }
};

}  // namespace

// Checks the order of what Back may close: an open close-up goes before anything else, and the
// same press neither leaves the room nor brings up the pause menu.
TEST_F(Keys, BackClosesTheOpenCloseUpFirst) {
    enterRoom("zero");
    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_TRUE(CacheWindow::Instance().isOpen());
    h.pressKey(Key::Back);
    h.advance(0.5f);
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(h.isShown("close"));
    EXPECT_FALSE(h.isShown("pause_menu")) << "one press, one thing";
    EXPECT_EQ(room(), "zero");
}

// The reward video lies over the room and its open close-up: Back acts on the video alone, as its Close
// does (no reward), and while Close is not allowed it does nothing at all.
TEST_F(Keys, BackWhileTheRewardVideoShowsClosesOnlyTheVideo) {
    // The test keeps its own pointer after installing the plugin, because it later asks the
    // desktop plugin directly whether the video is showing.
    auto desktop = std::make_shared<DesktopAdMobPlugin>();
    AdMobPlugin::install(desktop);
    // The plugin is installed globally, so it must come out again however the test ends. A failed
    // ASSERT returns from the function early, and this destructor still runs then; a plain call on
    // the last line would be skipped.
    struct Uninstall {
        ~Uninstall() { AdMobPlugin::install(nullptr); }
    } uninstall;
    AdsServiceImplSingleton::Instance().attach();
    enterRoom("zero");
    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_TRUE(CacheWindow::Instance().isOpen());
    auto ads = ServiceProvider::getInstance().getAdsService();
    ads->showRewardAds();  // starts loading
    h.advance(1.6f);
    // A known cooldown makes a reward visible. The two passes below play about 1 s, so 80 can only
    // fall by a little; a value of 70 or less at the end would mean the reward had been given.
    TimeSaverHelper::Instance().setRestTime(80);

    // The refused case comes first on purpose: its video is still up afterwards, so the second
    // pass goes on with the same one and line by line differs only in whether Close is enabled.
    for (bool closeAllowed : {false, true}) {
        SCOPED_TRACE(closeAllowed ? "Close allowed" : "Close not allowed");
        if (!desktop->isShowing()) ads->showRewardAds();
        ASSERT_TRUE(desktop->isShowing());
        // Looked up afresh in each pass, since a video shown again may have brought a new button.
        auto* close = dynamic_cast<engine::Widget*>(h.find(DesktopAdMobPlugin::kCloseButtonName));
        ASSERT_NE(close, nullptr);
        close->setEnabled(closeAllowed);
        h.pressKey(Key::Back);
        h.advance(0.5f);
        // With Close not allowed the video must still show (true), with Close allowed it must be
        // gone (false), hence the negation.
        EXPECT_EQ(desktop->isShowing(), !closeAllowed);
        EXPECT_FALSE(h.isShown("pause_menu")) << "nothing opens under the video";
        EXPECT_TRUE(CacheWindow::Instance().isOpen()) << "the close-up under the video stays";
        EXPECT_EQ(room(), "zero");
    }
    EXPECT_GT(TimeSaverHelper::Instance().getRestTime(), 70) << "closed early: no reward";
    // With the video gone, Back goes on to the close-up.
    h.pressKey(Key::Back);
    h.advance(0.5f);
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
}

// The room is entered with "zero" behind it, so with no window open Back has a room to return to
// and takes the place of the on-screen back button.
TEST_F(Keys, BackWithNoWindowOpenGoesBackARoom) {
    enterRoom("first", {"zero"});
    ASSERT_TRUE(h.isShown("back"));
    // Forgets the sounds made while entering, so the single door sound counted below belongs to
    // this press.
    h.audio().clear();
    h.pressKey(Key::Back);
    h.advance(kRoomChange);
    EXPECT_EQ(room(), "zero");
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/door.mp3"), 1u);
    EXPECT_FALSE(h.isShown("pause_menu"));
}

// With no close-up and no room behind, Back falls through to the pause menu. The test then goes
// two windows deep and out again, one press for each window.
TEST_F(Keys, BackWithNowhereToGoOpensThePauseMenuAndBackClosesIt) {
    enterRoom("zero");
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_EQ(h.textOf("btn_resume"), Translator::Instance().t("Resume"));
    EXPECT_EQ(h.textOf("btn_main_menu"), Translator::Instance().t("Main menu"));
    // The result of the tap is not asserted: what counts is that half a second later the game
    // scene is still there and the HUD's button has not led to the menu.
    h.tap("btn_menu");  // the HUD's, below the panel, behind the dimmed screen
    h.advance(0.5f);
    EXPECT_NE(h.findOfType<GameScene>(), nullptr) << "the pause menu holds every touch";
    ASSERT_TRUE(h.isShown("pause_menu"));

    // Settings from the pause menu come back to it; Back closes one window at a time.
    h.audio().clear();
    ASSERT_TRUE(h.tap("btn_settings"));
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/press.mp3"), 1u);
    ASSERT_TRUE(h.isShown("settings"));
    EXPECT_FALSE(h.isShown("pause_menu"));
    h.pressKey(Key::Back);
    EXPECT_FALSE(h.isShown("settings"));
    ASSERT_TRUE(h.isShown("pause_menu"));
    h.pressKey(Key::Back);
    EXPECT_FALSE(h.isShown("pause_menu"));
    // Touches reach the room only if the pause menu has really let go of them, which its being
    // hidden would not prove.
    ASSERT_TRUE(h.tap("hall_candles"));
    EXPECT_TRUE(CacheWindow::Instance().isOpen()) << "the room takes taps again";
}

TEST_F(Keys, ThePauseMenuLeadsToTheTitleScreen) {
    enterRoom("zero");
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.tap("btn_main_menu"));
    h.advance(0.5f);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    EXPECT_FALSE(h.isShown("pause_menu"));
    h.pressKey(Key::Back);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr) << "Back on the title screen opens nothing";
    // Stronger than not being shown: no node of that name exists in the title scene.
    EXPECT_EQ(h.find("pause_menu"), nullptr);
}

// Three kinds of game time are followed through one pause: the hint cooldown, a scheduled callback
// and a running action. All must stand still while the menu is up and then go on from the same
// point, neither starting over nor catching up.
TEST_F(Keys, ThePauseMenuHoldsTheGamesClockAndItGoesOnWhereItWas) {
    enterRoom("zero");
    ASSERT_TRUE(h.tap("interface_1.hint"));  // the cooldown starts
    h.advance(10.f);
    // Something the room scheduled, and an animation under way.
    GameScene* room = h.findOfType<GameScene>();
    ASSERT_NE(room, nullptr);
    int fired = 0;
    room->scheduleOnce([&fired](float) { ++fired; }, 5.f, "test.event");
    auto mover = engine::Node::create();
    room->addChild(mover);
    // 100 units in 10 s is 10 units a second, which the position check after the pause relies on.
    mover->runAction(engine::MoveBy::create(10.f, {100.f, 0.f}));
    h.advance(2.f);  // 3 s left of the event, 8 of the move
    const int rest = TimeSaverHelper::Instance().getRestTime();
    const std::string restShown = h.textOf("interface_1.txt");
    const float x = mover->getPosition().x;
    // Guards the comparison: a cooldown that had already run out would stay the same during the
    // pause whether or not the clock was held.
    ASSERT_GT(rest, 100);

    h.audio().clear();
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_EQ(h.audio().countOf(Call::PauseAllEffects), 1u);
    EXPECT_EQ(h.audio().countOf(Call::PauseBackgroundMusic), 0u) << "a room's music plays on";
    int menuFrames = 0;
    // An interval of 0 runs the callback on each frame, so it counts frames of the menu's own
    // time. 600 s at 60 frames a second is 36000, and the check below allows one fewer.
    h.find("pause_menu")->schedule([&menuFrames](float) { ++menuFrames; }, 0.f, "test.menu");
    h.advance(600.f);
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), rest);
    EXPECT_EQ(h.textOf("interface_1.txt"), restShown);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(mover->getPosition().x, x);
    EXPECT_GE(menuFrames, 600 * 60 - 1) << "the menu's own time runs";

    // Through the settings and back: still paused.
    ASSERT_TRUE(h.tap("btn_settings"));
    // Time spent in the settings must not leak into the game either, though the pause menu is
    // hidden meanwhile.
    h.advance(30.f);
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_EQ(fired, 0);
    // Counted since the clear before the pause, so a short release while switching between the two
    // windows would show here.
    EXPECT_EQ(h.audio().countOf(Call::ResumeAllEffects), 0u) << "the pause never let go";

    h.pressKey(Key::Back);  // this frame's time is the game's again
    ASSERT_FALSE(h.isShown("pause_menu"));
    EXPECT_EQ(h.audio().countOf(Call::ResumeAllEffects), 1u);
    // With the frame of the closing press, 2.9 + 1/60 = about 2.92 s of game time have passed,
    // just short of the 3 s the event had left. The next 0.2 s takes it past 3.
    h.advance(2.9f);
    EXPECT_EQ(fired, 0) << "the event still had 3 s to wait";
    // About 2.92 s at 10 units a second is a move of 29.2; the tolerance of 0.5 is worth 0.05 s,
    // or three frames.
    EXPECT_NEAR(mover->getPosition().x, x + 100.f * (2.9f + 1.f / 60.f) / 10.f, 0.5f);
    h.advance(0.2f);
    EXPECT_EQ(fired, 1);
    const int after = TimeSaverHelper::Instance().getRestTime();
    // The rest is read in whole seconds, so some 3.1 s of play can take off 3 or 4, depending on
    // where in a second the pause fell.
    EXPECT_GE(after, rest - 4);
    EXPECT_LE(after, rest - 3) << "the cooldown went on by the 3 s played since";
}

// A cutscene has no rooms or close-ups, so Back goes to the pause menu. Unlike in a room, the
// music stops too, because it has to stay in step with the pictures.
TEST_F(Keys, EscInACutscenePausesItWhereItIsAndResumeGoesOn) {
    engine::Director::instance().replaceScene(AnimationScene::createScene());
    // A replaced scene takes over on the next frame, so one step is needed before the cutscene's
    // time can run.
    h.step();
    h.advance(2.5f);
    auto* cutscene = h.findOfType<AnimationScene>();
    ASSERT_NE(cutscene, nullptr);
    ASSERT_NE(cutscene->getTimeline(), nullptr);
    // Both clocks of the scene are noted, the timeline's frame and the count in seconds, since one
    // could run on while the other is held.
    const int frame = cutscene->getTimeline()->getCurrentFrame();
    const float seconds = cutscene->getCount();
    ASSERT_TRUE(h.audio().isBackgroundMusicPlaying());

    h.audio().clear();
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_FALSE(h.audio().isBackgroundMusicPlaying()) << "the music waits with the pictures";
    EXPECT_EQ(h.audio().countOf(Call::PauseAllEffects), 1u);
    h.advance(120.f);
    EXPECT_EQ(h.findOfType<AnimationScene>(), cutscene);
    EXPECT_EQ(cutscene->getTimeline()->getCurrentFrame(), frame);
    EXPECT_FLOAT_EQ(cutscene->getCount(), seconds);
    EXPECT_TRUE(h.isShown("skip_video")) << "Skip stays as it is";
    h.enterBackground();
    // Returning to the foreground normally starts the music again; a pause chosen by the player
    // has to outlast that.
    h.enterForeground();
    EXPECT_FALSE(h.audio().isBackgroundMusicPlaying()) << "coming back to the window keeps the pause";

    // A new language from the settings comes back to the pause menu, in that language, still paused.
    ASSERT_TRUE(h.tap("btn_settings"));
    ASSERT_TRUE(h.tap("btn_language"));
    // Gives the change of language time to rebuild the windows. The cutscene underneath must
    // survive it, as the old pointer is used again below.
    h.advance(1.f);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_EQ(h.textOf("btn_resume"), "Продолжить");
    EXPECT_EQ(cutscene->getTimeline()->getCurrentFrame(), frame);

    ASSERT_TRUE(h.tap("btn_resume"));
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    // One resume since the clear before the pause: neither the trip to the background nor the
    // settings released the effects earlier.
    EXPECT_EQ(h.audio().countOf(Call::ResumeAllEffects), 1u);
    EXPECT_LE(cutscene->getTimeline()->getCurrentFrame(), frame + 1);
    h.advance(1.f);
    EXPECT_GT(cutscene->getTimeline()->getCurrentFrame(), frame);
    // Two minutes of pause and the visit to the settings add nothing: the count is the old value
    // plus the 1 s just played.
    EXPECT_FLOAT_EQ(cutscene->getCount(), seconds + 1.f);
}

// Leaving through the pause menu has to do two things at once: release the held clock and count
// the cutscene as seen, so that Continue does not play it again.
TEST_F(Keys, MainMenuFromAPausedCutsceneLeavesItAsSeen) {
    ASSERT_TRUE(h.tap("new_game_btn"));  // a fresh save: the intro at once
    h.advance(2.f);
    ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
    h.pressKey(Key::Back);
    ASSERT_TRUE(h.tap("btn_main_menu"));
    h.advance(1.5f);
    ASSERT_NE(h.findOfType<MenuScene>(), nullptr);
    // The hold belongs to the Director and not to the scene, so it would outlive the cutscene and
    // freeze whatever comes next.
    EXPECT_FALSE(engine::Director::instance().isGameTimeHeld());
    auto db = ServiceProvider::getInstance().getDbService();
    EXPECT_EQ(db->getIntByKey(ManagerAnimationScene::kCurrentNumberKey), 1)
        << "the next cutscene is the one after the intro";
    ASSERT_TRUE(h.tap("play_btn"));  // Continue
    h.advance(kRoomChange);
    EXPECT_EQ(room(), "zero");
}

// Two runs share one save file. The first makes every choice through the settings window, the
// second only reads what was stored and checks both the values and what the window shows.
TEST(Settings, EveryChoiceHoldsAcrossARestart) {
    test_support::TempDir dir;
    const std::string path = (dir.path() / "save.db").string();
    {
        // Everything in this block is destroyed at its end, the app before the harness, so the
        // second run opens the file anew and can't read values left in the first store object.
        engine::testing::Harness h(
            game_test::demoOptions(std::make_shared<engine::SqliteKeyValueStore>(path)));
        GameApplication app(game_test::kDemoDir);
        ASSERT_TRUE(h.launch(app));
        h.step();
        ASSERT_TRUE(h.tap("btn_settings"));
        ASSERT_TRUE(h.isShown("settings"));
        // Each tap is a step of 0.1 from full volume: three down give 0.7 for the music; five down
        // and one up give 0.5 + 0.1 = 0.6 for the effects.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.tap("btn_music_down"));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.tap("btn_effects_down"));
        ASSERT_TRUE(h.tap("btn_effects_up"));
        EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.7f);
        EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.6f);
        ASSERT_TRUE(h.tap("btn_fullscreen"));
        EXPECT_EQ(h.textOf("btn_fullscreen"), "On");
        ASSERT_TRUE(h.tap("btn_language"));
        h.step();
        EXPECT_EQ(h.textOf("txt"), "Продолжить") << "the title screen is built again in Russian";
        // Must come before the block ends, while the store is still open.
        GameApplication::saveProgress();
    }
    engine::testing::Harness h(game_test::demoOptions(std::make_shared<engine::SqliteKeyValueStore>(path)));
    GameApplication app(game_test::kDemoDir);
    ASSERT_TRUE(h.launch(app));
    h.step();
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.6f);
    EXPECT_TRUE(GameSettings::fullscreen());
    EXPECT_EQ(engine::Device::getCurrentLanguageCode(), "ru");
    EXPECT_EQ(h.textOf("txt"), "Продолжить");
    ASSERT_TRUE(h.tap("btn_settings"));
    EXPECT_EQ(h.textOf("txt_music"), "Музыка");
    EXPECT_EQ(h.textOf("btn_fullscreen"), "Вкл.");
    EXPECT_EQ(h.textOf("btn_language"), "Русский");
    auto* music = dynamic_cast<engine::LoadingBar*>(h.find("bar_music"));
    ASSERT_NE(music, nullptr);
    // The bar counts in percent, so a volume of 0.7 reads 70.
    EXPECT_FLOAT_EQ(music->getPercent(), 70.f);
}

// The values go straight into the store before launch, past the setters, so the check is on
// reading: 900 comes back as the upper limit 100, -5 as the lower limit 0, and a string that is no
// language code leaves the game in English.
TEST(Settings, StoredNonsenseReadsAsTheNearestSensibleValue) {
    engine::testing::Harness h(game_test::demoOptions());
    h.store().setInt(GameSettings::kMusicVolumeKey, 900);
    h.store().setInt(GameSettings::kEffectsVolumeKey, -5);
    h.store().setString(GameSettings::kLanguageKey, "../../etc");
    GameApplication app(game_test::kDemoDir);
    ASSERT_TRUE(h.launch(app));
    EXPECT_EQ(GameSettings::musicVolume(), 100);
    EXPECT_EQ(GameSettings::effectsVolume(), 0);
    EXPECT_EQ(GameSettings::language(), "");
    EXPECT_EQ(engine::Device::getCurrentLanguageCode(), "en");
}
