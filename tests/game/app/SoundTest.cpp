/*
 * Checks what the sound service asks of the audio layer by reading the calls a recording backend
 * collected, without playing any sound. A test either drives the service directly or taps through
 * the launched menu, then compares the recorded calls with the stored "enable_sound" flag and with
 * the `current` and `pushed` state of SoundServiceImplHelper. The record grows through a test, so
 * a count is a total since the start or since the last clear().
 */
#include "AppTestSupport.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "sound/SoundServiceImpl.h"

using app_test::ShellTest;
using Kind = engine::RecordingAudio::CallKind;

namespace {
class Sound : public ShellTest {
protected:
    std::shared_ptr<ISoundService> sound() { return ServiceProvider::getInstance().getSoundService(); }
    // Writes the flag straight to the store, without the menu button, so a test can change the
    // setting with no tap.
    void switchMusic(bool on) { h.store().setBool("enable_sound", on); }
    size_t plays(const std::string& path) { return h.audio().countOf(Kind::PlayBackgroundMusic, path); }
};
}  // namespace

TEST_F(Sound, SwitchedOffNothingPlaysAndTheCurrentTrackStays) {
    sound()->playBackground("sound/a.mp3", true);
    switchMusic(false);
    // Forgets the play of a.mp3, so the empty record below speaks only for the time after the
    // switch.
    h.audio().clear();
    sound()->playBackground("sound/b.mp3", true);
    sound()->playEffect("sound/click.wav");
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_EQ(SoundServiceImplHelper::Instance().current, "sound/a.mp3");
}

TEST_F(Sound, TheCurrentTrackIsNotRestartedAndEffectsPlayPlainly) {
    sound()->playBackground("sound/menu.mp3", true);
    sound()->playBackground("sound/menu.mp3", true);
    EXPECT_EQ(plays("sound/menu.mp3"), 1u);
    sound()->playEffect("sound/click.wav");
    // The fields are read before stopAll(), which adds two more calls to the record.
    const auto& effect = h.audio().calls().back();
    EXPECT_EQ(effect.kind, Kind::PlayEffect);
    EXPECT_EQ(effect.path, "sound/click.wav");
    EXPECT_FALSE(effect.loop);
    EXPECT_EQ(effect.pitch, 1.f);
    EXPECT_EQ(effect.pan, 0.f);
    EXPECT_EQ(effect.gain, 1.f);
    sound()->stopAll();
    EXPECT_EQ(h.audio().countOf(Kind::StopBackgroundMusic), 2u);  // one before the play, one here
    EXPECT_EQ(h.audio().calls().back().kind, Kind::StopAllEffects);
}

TEST_F(Sound, TheRoomTrackComesBackAfterABossTrack) {
    sound()->onStartNextLocation();
    sound()->pushBackgroundMusic("sound/room.mp3");
    sound()->playBackground("sound/boss.mp3", true);
    sound()->popBkgroundMusic();
    // One play comes from the push itself, the second from the pop after the boss track.
    EXPECT_EQ(plays("sound/room.mp3"), 2u);
    EXPECT_EQ(h.audio().backgroundMusic(), "sound/room.mp3");
    EXPECT_TRUE(SoundServiceImplHelper::Instance().pushed.empty());

    // The empty path is played but never pushed: with another track current it stops the music.
    sound()->pushBackgroundMusic("");
    EXPECT_TRUE(SoundServiceImplHelper::Instance().pushed.empty());
    EXPECT_EQ(plays(""), 1u);
    sound()->popBkgroundMusic();  // an empty stack plays "" again, which is now current
    EXPECT_EQ(plays(""), 1u);
}

TEST_F(Sound, TheMenuSwitchShowsItsStateAndTogglesTheMusic) {
    launch();
    auto* button = dynamic_cast<engine::Button*>(h.find("btn_no_sound"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalTextureName(), "common/button_sound_on.png");
    EXPECT_EQ(button->getPressedTextureName(), "common/button_sound_off.png");
    EXPECT_EQ(plays("sound/menu.mp3"), 1u);

    h.tap("btn_no_sound");
    // The default passed is the opposite of the expected value, so a flag that was never stored
    // fails the check.
    EXPECT_FALSE(h.store().getBool("enable_sound", true));
    EXPECT_EQ(h.audio().calls().back().kind, Kind::PauseBackgroundMusic);
    EXPECT_EQ(button->getNormalTextureName(), "common/button_sound_off.png");
    EXPECT_EQ(button->getPressedTextureName(), "common/button_sound_on.png");
    h.tap("btn_no_sound");
    EXPECT_TRUE(h.store().getBool("enable_sound", false));
    EXPECT_EQ(h.audio().calls().back().kind, Kind::ResumeBackgroundMusic);
}

TEST_F(Sound, BackgroundPausesAndForegroundResumesOnlyWithMusicOn) {
    launch();
    struct Case {
        const char* what;
        int stored;  // -1: never written
        bool resumes;
    } cases[] = {{"never written", -1, true}, {"switched off", 0, false}, {"switched on", 1, true}};
    // The cases share one launch, and "never written" has to come first: once switchMusic has
    // stored a value, nothing here removes it.
    for (const Case& c : cases) {
        if (c.stored >= 0) switchMusic(c.stored == 1);
        h.audio().clear();
        h.enterBackground();
        EXPECT_FALSE(engine::Director::instance().isAnimating()) << c.what;
        EXPECT_EQ(h.audio().countOf(Kind::PauseBackgroundMusic), 1u) << c.what;
        h.enterForeground();
        EXPECT_TRUE(engine::Director::instance().isAnimating()) << c.what;
        // The pause above is expected in all three cases, even with music off; only the resume
        // depends on the flag.
        EXPECT_EQ(h.audio().countOf(Kind::ResumeBackgroundMusic), c.resumes ? 1u : 0u) << c.what;
    }
}
