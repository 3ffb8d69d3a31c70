/*
 * Stands in for a sound device by appending each play, stop, pause and resume to a list that tests
 * can query. Music calls also keep a track name and a paused flag, from which
 * isBackgroundMusicPlaying() answers, while effect calls leave only their record and a new id.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back({CallKind::PlayBackgroundMusic, path, loop});
    // An empty path plays nothing, which leaves no track, as on a real device.
    music_ = path;
    musicPaused_ = false;
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back({CallKind::StopBackgroundMusic, {}});
    music_.clear();
    musicPaused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back({CallKind::PauseBackgroundMusic, {}});
    // Pausing with no track leaves the flag alone, as there is nothing to resume.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back({CallKind::ResumeBackgroundMusic, {}});
    musicPaused_ = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() const {
    return !music_.empty() && !musicPaused_;
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    unsigned id = ++lastEffectId_;
    // The braces fill Call in its declared field order, so a field inserted there shifts these
    // values. The id is stored so that a test can pair this play with a later stopEffect.
    calls_.push_back({CallKind::PlayEffect, path, loop, pitch, pan, gain, id});
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    // id is the last field of Call, so it is set by name to leave the defaults before it in place.
    Call call{CallKind::StopEffect, {}};
    call.id = id;
    calls_.push_back(call);
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back({CallKind::StopAllEffects, {}});
}

void RecordingAudio::pauseAllEffects() {
    calls_.push_back({CallKind::PauseAllEffects, {}});
}

void RecordingAudio::resumeAllEffects() {
    calls_.push_back({CallKind::ResumeAllEffects, {}});
}

size_t RecordingAudio::countOf(CallKind kind) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.kind == kind; }));
}

size_t RecordingAudio::countOf(CallKind kind, const std::string& path) const {
    return static_cast<size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const Call& c) { return c.kind == kind && c.path == path; }));
}

}  // namespace engine
