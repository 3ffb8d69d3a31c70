// The game's audio: one background track at a time and any number of short effects.
// Backends: MixerAudio (SDL2_mixer, a real device) and RecordingAudio (silent, records every call for tests).
// The active backend is installed on the Director; paths are asset names resolved through FileUtils.
#pragma once

#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the track; the loaded data may be kept for a later play of the same path.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Returns an effect id (0 when the effect could not be played).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                                float gain = 1.f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Every effect playing now stops where it is, and goes on from there at the resume; effects started in
    // between play as usual.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // The player's volumes, 0 (silent) to 1 (full); values outside are clamped. The music's applies to
    // the track now and later; the effects' scales the gain of every effect started from now on.
    virtual void setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
    virtual void setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

protected:
    static float clampVolume(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }  // NaN gives 0

private:
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
