/*
 * Turns requests for music and effects into calls on the engine's audio, after checking the music
 * switch and the remembered track. The object holds no state of its own, which is why its methods
 * can be const: the current track and the stack live in SoundServiceImplHelper and are shared by
 * every instance. Pushing and popping both end in playBackground(), so the switch and the
 * same-track check apply to them too.
 */
#include "sound/SoundServiceImpl.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "sound/SoundServiceImplHelper.h"

namespace {
constexpr float kEffectPitch = 1.0f;
constexpr float kEffectPan = 0.0f;
constexpr float kEffectGain = 1.0f;

engine::Audio& audio() {
    return engine::Director::instance().getAudio();
}
}  // namespace

void SoundServiceImpl::playBackground(const std::string& path, bool loop) const {
    if (!SoundServiceImplHelper::isEnableMusic()) return;
    SoundServiceImplHelper& helper = SoundServiceImplHelper::Instance();
    // The loop flag is not compared: asking for the current track with another loop value leaves
    // it playing as it was started.
    if (path == helper.current) return;
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(path, loop);
    helper.current = path;
}

void SoundServiceImpl::pushBackgroundMusic(const std::string& path) const {
    // Stored before playBackground() looks at the switch, so the stack grows even while music is
    // off.
    if (!path.empty()) SoundServiceImplHelper::Instance().pushed.push_back(path);
    playBackground(path, true);
}

void SoundServiceImpl::popBkgroundMusic() const {
    auto& pushed = SoundServiceImplHelper::Instance().pushed;
    std::string top;
    if (!pushed.empty()) {
        // Moved out first, because pop_back() destroys the element.
        top = std::move(pushed.back());
        pushed.pop_back();
    }
    playBackground(top, true);
}

// Does not ask for the music switch, so a playing track can still be stopped after music was
// switched off.
void SoundServiceImpl::stopBackground() const {
    audio().stopBackgroundMusic();
    // A stopped track is no longer playing: the next scene that asks for it (the room the game-over
    // scene's Continue returns to) must start it again rather than keep the silence.
    SoundServiceImplHelper::Instance().current.clear();
}

void SoundServiceImpl::playEffect(const std::string& path) const {
    if (!SoundServiceImplHelper::isEnableMusic()) return;
    audio().playEffect(path, false, kEffectPitch, kEffectPan, kEffectGain);
}

void SoundServiceImpl::stopEffects() const {
    audio().stopAllEffects();
}

void SoundServiceImpl::stopAll() const {
    stopBackground();
    stopEffects();
}

// Only the stack is emptied; the playing track and the remembered current path stay.
void SoundServiceImpl::onStartNextLocation() const {
    SoundServiceImplHelper::Instance().pushed.clear();
}
