// Runs on SDL's dummy audio driver: a real mixer that plays into nothing, in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/MixerAudio.h"
#include "tests/support/helpers/TempDir.h"

namespace {

using engine::FileUtils;
using engine::MixerAudio;

// Polls until `condition` holds or the time runs out; true when it held.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // The steady clock keeps the deadline unaffected by changes to the system time. The condition
    // is tested before the deadline, so one that already holds returns true without a sleep.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Gives each test a freshly opened mixer and collects what the engine logs meanwhile, so a test
// can assert on silence as well as on messages.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // The last argument 0 keeps a driver that the environment already names; the dummy is just
        // the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileUtils::instance().setRootDirectory(DREAD_FIXTURES_DIR);
        // The temporary directory is a search path too, so a sound file written during a test is
        // found by its bare name.
        FileUtils::instance().setSearchPaths({"sounds", dir_.path().string()});
        // Installed before the mixer opens, so that a failed open leaves its reason in logLines_
        // for the assertion below. The sink captures this fixture and must be taken out again
        // before the fixture dies.
        previousLog_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        audio_ = MixerAudio::open();
        ASSERT_NE(audio_, nullptr) << (logLines_.empty() ? "" : logLines_.back());
    }
    void TearDown() override {
        // The mixer closes while the log sink and the search paths are still in place; the global
        // settings are put back after it.
        audio_.reset();
        engine::setLogSink(previousLog_);
        FileUtils::instance().setSearchPaths({});
        FileUtils::instance().setRootDirectory({});
    }

    test_support::TempDir dir_;
    std::vector<std::string> logLines_;
    engine::LogSink previousLog_;
    std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, MusicPlaysPausesResumesAndStops) {
    // Both formats go through the same cycle. Each round ends in silence, so the second track also
    // starts from the stopped state.
    for (const char* track : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(track);
        audio_->playBackgroundMusic(track, true);
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        audio_->pauseBackgroundMusic();
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        audio_->resumeBackgroundMusic();
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        audio_->stopBackgroundMusic();
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        audio_->playBackgroundMusic(track, true);  // the kept data plays again
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        audio_->playBackgroundMusic("", true);
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << "the empty path stops the music";
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(MixerAudioTest, PlayingWhilePausedStartsTheNewTrack) {
    audio_->playBackgroundMusic("tone.mp3", true);
    audio_->pauseBackgroundMusic();
    // The pause belongs to the earlier track: a new play must sound at once, without a resume
    // call.
    audio_->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, MusicThatDoesNotLoopEnds) {
    audio_->playBackgroundMusic("tone.wav", false);
    // Playback runs in real time on the audio side, so the end is polled for rather than expected
    // at an exact moment.
    EXPECT_TRUE(eventually([&] { return !audio_->isBackgroundMusicPlaying(); }));
    audio_->playBackgroundMusic("tone.wav", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // three times the tone's length
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, EffectsHaveTheirOwnIdsAndStopOneByOne) {
    unsigned wav = audio_->playEffect("tone.wav", true);
    // Both effects loop, so neither can end by itself before the checks below. The last three
    // arguments are pitch, pan and gain.
    unsigned mp3 = audio_->playEffect("tone.mp3", true, 2.f, 0.5f, 0.3f);
    ASSERT_NE(wav, 0u);
    ASSERT_NE(mp3, 0u);
    EXPECT_NE(wav, mp3);
    EXPECT_TRUE(audio_->isEffectPlaying(wav));
    EXPECT_TRUE(audio_->isEffectPlaying(mp3));
    audio_->stopEffect(wav);
    EXPECT_FALSE(audio_->isEffectPlaying(wav));
    EXPECT_TRUE(audio_->isEffectPlaying(mp3));
    audio_->stopEffect(12345);  // unknown ids are ignored
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(mp3));
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(MixerAudioTest, EffectThatDoesNotLoopEnds) {
    unsigned id = audio_->playEffect("tone.wav");
    ASSERT_NE(id, 0u);
    // The id of a finished effect stays valid to ask about and simply reports that nothing plays.
    EXPECT_TRUE(eventually([&] { return !audio_->isEffectPlaying(id); }));
}

TEST_F(MixerAudioTest, OutOfRangePanAndGainAreClamped) {
    // Each pair is pan, then gain. The first two pairs lie outside the range on both values, the
    // last two sit exactly on its limits. A pair counts as accepted when it yields a nonzero id
    // and logs nothing.
    const float values[][2] = {{-5.f, 9.f}, {5.f, -1.f}, {-1.f, 0.f}, {1.f, 1.f}};
    for (const auto& [pan, gain] : values) {
        EXPECT_NE(audio_->playEffect("tone.wav", false, 1.f, pan, gain), 0u)
            << "pan " << pan << " gain " << gain;
    }
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(MixerAudioTest, UnplayableFilesAreLoggedOnceAndPlayNothing) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the mixer reads it.
    std::ofstream(dir_.file("noise.wav")) << "not a sound at all";
    for (const char* name : {"missing.wav", "noise.wav"}) {
        SCOPED_TRACE(name);
        logLines_.clear();
        // Three rounds of one effect and one music request make six attempts per name, yet one log
        // line is expected: the failure is remembered across rounds and across both kinds of
        // playback.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(audio_->playEffect(name), 0u);
            audio_->playBackgroundMusic(name, true);
            EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        }
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(name), std::string::npos) << logLines_[0];
    }
}

TEST_F(MixerAudioTest, OnlyOneMixerOpensAtATime) {
    logLines_.clear();
    EXPECT_EQ(MixerAudio::open(), nullptr);
    EXPECT_EQ(logLines_.size(), 1u);
    // The old mixer must be gone before the next open. Assigning straight away would call open()
    // while the first one still lives, and that gives null.
    audio_.reset();
    audio_ = MixerAudio::open();
    EXPECT_NE(audio_, nullptr);
}

TEST(MixerAudio, OpenWithoutADeviceGivesNullAndSaysWhy) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // A copy is needed because the setenv call below may invalidate the pointer that getenv
    // returned.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    auto previousLog = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto audio = MixerAudio::open();
    // The sink refers to a local vector, so it is replaced before any assertion can leave the
    // function early. The environment is restored before the checks for the same reason.
    engine::setLogSink(previousLog);
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was unset is removed again, since an empty value is not the same as no
        // value.
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(audio, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << lines[0];
}

}  // namespace
