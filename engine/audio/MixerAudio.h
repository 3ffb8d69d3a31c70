// Audio through SDL2_mixer on the default device: background music as one Mix_Music, effects as Mix_Chunks
// (cached by path, kept until the backend goes away) played on mixer channels.
//
// Paths are asset names resolved through FileUtils::instance(). A file that is missing or cannot be decoded
// is logged once per name and plays nothing. Playing the empty path as music only stops the current track.
// Pitch is not supported by SDL_mixer: playEffect accepts it and ignores it. Pan runs from -1 (left) through
// 0 (centre) to 1 (right) and gain from 0 to 1; values outside are clamped.
//
// SDL_mixer's device and music are process-wide, so one MixerAudio is open at a time. Game thread only.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class MixerAudio : public Audio {
public:
    // Opens the audio device; null, with the reason logged, when no device opens (the caller then uses a
    // silent backend) or another MixerAudio is open.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void setMusicVolume(float volume) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // Whether the effect is still sounding: false once it ended, was stopped, or lost its channel.
    bool isEffectPlaying(unsigned id) const;

private:
    MixerAudio() = default;
    // Full path of an asset; empty, logged once per name, when there is no such file.
    std::string locate(const std::string& path);
    void reportOnce(const std::string& path, const std::string& why);
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(unsigned id) const;

    std::string musicPath_;  // asset name of the loaded track, kept for a later play of the same path
    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by full path
    std::set<std::string> reported_;                      // asset names already logged as unplayable
    std::vector<unsigned> channelEffects_;                // effect id last started on each channel
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
