/*
 * Checks an audio double that plays nothing but keeps a list of the calls made on it and tracks
 * whether music would be playing. The tests drive it through play, pause, resume and stop calls,
 * then read the list back through calls() and countOf(). The recorded list and the music state are
 * separate: clearing one leaves the other as it was.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudio.h"

namespace {

using engine::RecordingAudio;
using Kind = RecordingAudio::CallKind;

TEST(RecordingAudio, RecordsEveryCallInOrderWithItsArguments) {
    RecordingAudio audio;
    audio.playBackgroundMusic("music/menu.mp3", true);
    // Leaves the optional arguments out, so that the record must show the defaults: no loop and a
    // pitch of 1.
    unsigned first = audio.playEffect("sounds/click.wav");
    unsigned second = audio.playEffect("sounds/door.wav", true, 1.5f, -0.25f, 0.5f);
    audio.stopEffect(first);
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    const auto& calls = audio.calls();
    // Fatal on purpose: the loop and the fixed indexes below would read outside the list or the
    // expected array if the count differed.
    ASSERT_EQ(calls.size(), 8u);
    const Kind expected[] = {Kind::PlayBackgroundMusic,
                             Kind::PlayEffect,
                             Kind::PlayEffect,
                             Kind::StopEffect,
                             Kind::StopAllEffects,
                             Kind::PauseBackgroundMusic,
                             Kind::ResumeBackgroundMusic,
                             Kind::StopBackgroundMusic};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, expected[i]) << "call " << i;
    EXPECT_EQ(calls[0].path, "music/menu.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].id, first);
    EXPECT_FALSE(calls[1].loop);
    // Exact comparison of floats is right here, because the values are stored and not computed
    // with.
    EXPECT_EQ(calls[1].pitch, 1.f);
    const auto& door = calls[2];
    EXPECT_EQ(door.path, "sounds/door.wav");
    EXPECT_TRUE(door.loop);
    EXPECT_EQ(door.pitch, 1.5f);
    EXPECT_EQ(door.pan, -0.25f);
    EXPECT_EQ(door.gain, 0.5f);
    EXPECT_EQ(door.id, second);
    // A stop is recorded with the id it was given, which ties it back to the play call that
    // returned that id.
    EXPECT_EQ(calls[3].id, first);
}

TEST(RecordingAudio, CountsCallsByKindAndPath) {
    RecordingAudio audio;
    audio.playEffect("a.wav");
    audio.playEffect("b.wav");
    audio.playEffect("a.wav");
    // The same path is used for music and for effects, so a count must match on kind and path
    // together: three effects in all, two of them a.wav, and no music called b.wav.
    audio.playBackgroundMusic("a.wav", false);
    EXPECT_EQ(audio.countOf(Kind::PlayEffect), 3u);
    EXPECT_EQ(audio.countOf(Kind::PlayEffect, "a.wav"), 2u);
    EXPECT_EQ(audio.countOf(Kind::PlayBackgroundMusic, "b.wav"), 0u);
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "clear() forgets calls, not what plays";
}

TEST(RecordingAudio, TracksWhetherMusicIsPlaying) {
    // One row of the table: an action on the double and the state expected right after it. The
    // lambdas capture nothing, so they convert to plain function pointers and get the object as an
    // argument.
    struct Step {
        const char* what;
        void (*call)(RecordingAudio&);
        bool playing;
    };
    const Step steps[] = {
        {"nothing played yet", [](RecordingAudio&) {}, false},
        {"resume with no track", [](RecordingAudio& a) { a.resumeBackgroundMusic(); }, false},
        {"play", [](RecordingAudio& a) { a.playBackgroundMusic("room.mp3", true); }, true},
        {"pause", [](RecordingAudio& a) { a.pauseBackgroundMusic(); }, false},
        {"resume", [](RecordingAudio& a) { a.resumeBackgroundMusic(); }, true},
        {"play once", [](RecordingAudio& a) { a.playBackgroundMusic("boss.mp3", false); }, true},
        {"stop", [](RecordingAudio& a) { a.stopBackgroundMusic(); }, false},
        {"resume after stop", [](RecordingAudio& a) { a.resumeBackgroundMusic(); }, false},
        {"play again", [](RecordingAudio& a) { a.playBackgroundMusic("room.mp3", true); }, true},
        {"play the empty path", [](RecordingAudio& a) { a.playBackgroundMusic("", true); }, false},
    };
    // One object goes through all rows, so their order matters. Resume gives music after a pause
    // but not after a stop, because stopping also forgets the track.
    RecordingAudio audio;
    for (const auto& step : steps) {
        step.call(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing) << "after: " << step.what;
    }
}

}  // namespace
