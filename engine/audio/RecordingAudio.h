// A silent audio backend for tests: plays nothing and records every call, in order, with its arguments.
// It also tracks the background music the way a device would, so isBackgroundMusicPlaying() answers as the
// game expects: a track plays from playBackgroundMusic until it is stopped or paused (a track that does
// not loop never ends here, since no time passes for it), and resumes only if one was paused.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
public:
    enum class CallKind {
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
    };
    // Fields a call does not take keep their defaults; `id` is the effect id returned or passed.
    struct Call {
        CallKind kind;
        std::string path;
        bool loop = false;
        float pitch = 1.f;
        float pan = 0.f;
        float gain = 1.f;
        unsigned id = 0;
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    // Ids count up from 1 and are never reused.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    // Forgets the calls recorded so far; what is playing stays as it is.
    void clear() { calls_.clear(); }
    size_t countOf(CallKind kind) const;
    size_t countOf(CallKind kind, const std::string& path) const;
    // The current track, playing or paused; empty when none.
    const std::string& backgroundMusic() const { return music_; }

private:
    std::vector<Call> calls_;
    std::string music_;
    bool musicPaused_ = false;
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
