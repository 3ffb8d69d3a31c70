/*
 * Plays one music track and up to sixteen overlapping effects on the SDL_mixer device that open()
 * sets up and the destructor shuts down. Asset names are resolved to full paths through locate(),
 * and a sound that cannot be played ends in a log line, not an exception. An effect takes a free
 * mixer channel, and its id is remembered against that channel, which is how later calls find it
 * again. Loaded effects stay cached until destruction, so no chunk is freed while its channel
 * still plays.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;     // samples per mix: about 23 ms of latency at 44.1 kHz
constexpr int kEffectChannels = 16;  // effects that may sound at once
constexpr int kDecoders = MIX_INIT_MP3 | MIX_INIT_OGG;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr float kFullPan = 255.f;  // Mix_SetPanning's loudest side

// True from a successful open() to the end of the destructor. The mixer belongs to the process, so
// a second instance's destructor would close the device under the first.
bool instanceOpen = false;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (instanceOpen) {
        log("audio: the mixer is already open; a second MixerAudio is not made");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    // Missing decoders are not fatal: WAV always works, and the files that need one fail with a message.
    if ((Mix_Init(kDecoders) & kDecoders) != kDecoders) {
        log("audio: some decoders are missing (%s)", Mix_GetError());
    }
    // A failure here undoes the two steps above in reverse order before giving up.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        log("audio: cannot open the audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    // One slot for each channel the mixer allocated, so a channel number is also the index here; 0
    // means no effect has used it yet.
    audio->channelEffects_.assign(static_cast<size_t>(Mix_AllocateChannels(kEffectChannels)), 0);
    instanceOpen = true;
    return audio;
}

// Playback halts before its data is freed, and the data is freed while the mixer is still open.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    instanceOpen = false;
}

// insert() tells whether the name is new, so a name is logged for its first failure only, even if
// it fails later for another reason.
void MixerAudio::reportOnce(const std::string& path, const std::string& why) {
    if (reported_.insert(path).second) log("audio: cannot play '%s': %s", path.c_str(), why.c_str());
}

std::string MixerAudio::locate(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) reportOnce(path, "no such file");
    return full;
}

void MixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (path.empty()) return;
    if (path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        // Cleared before loading, so a failed load is tried again next time. A name equal to
        // musicPath_ therefore means that music_ is loaded and only has to restart.
        musicPath_.clear();
        std::string full = locate(path);
        if (full.empty()) return;
        music_ = Mix_LoadMUS(full.c_str());
        if (!music_) return reportOnce(path, Mix_GetError());
        musicPath_ = path;
    }
    if (Mix_PlayMusic(music_, loop ? kLoopForever : kPlayOnce) != 0) reportOnce(path, Mix_GetError());
}

void MixerAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}
void MixerAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void MixerAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool MixerAudio::isBackgroundMusicPlaying() const {
    // SDL_mixer counts paused music as playing.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

// The key is the full path, so two names that resolve to one file share a chunk. A failed load is
// not cached and is tried again on the next call.
Mix_Chunk* MixerAudio::chunkFor(const std::string& path) {
    std::string full = locate(path);
    if (full.empty()) return nullptr;
    auto cached = chunks_.find(full);
    if (cached != chunks_.end()) return cached->second;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        reportOnce(path, Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(full, chunk);
    return chunk;
}

void MixerAudio::setMusicVolume(float volume) {
    Audio::setMusicVolume(volume);
    // The mixer counts volume up to MIX_MAX_VOLUME (128), so 0.5 becomes 64.
    Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume() * MIX_MAX_VOLUME)));
}

unsigned MixerAudio::playEffect(const std::string& path, bool loop, float /*pitch: unsupported*/, float pan,
                                float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // The channel is chosen first so that volume and panning are set before the first sample is mixed.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        log("audio: all %zu effect channels are busy; '%s' is not played", channelEffects_.size(),
            path.c_str());
        return 0;
    }
    gain = std::clamp(gain, 0.f, 1.f) * effectsVolume();
    pan = std::clamp(pan, -1.f, 1.f);
    // A channel keeps the volume of its last effect, so it is set on every play. Gain 0.5 with
    // effects volume 0.5 gives 0.25, which is 32 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255, and pan
    // 0 leaves both at 255.
    auto left = static_cast<Uint8>(std::lround(kFullPan * (pan > 0.f ? 1.f - pan : 1.f)));
    auto right = static_cast<Uint8>(std::lround(kFullPan * (pan < 0.f ? 1.f + pan : 1.f)));
    if (Mix_SetPanning(channel, left, right) == 0) {
        log("audio: cannot pan '%s' (%s)", path.c_str(), Mix_GetError());
    }
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : kPlayOnce) < 0) {
        log("audio: cannot play '%s' (%s)", path.c_str(), Mix_GetError());
        return 0;
    }
    // Ids are taken only once the effect plays. The first is 1, which keeps 0 free to mean
    // failure.
    unsigned id = ++lastEffectId_;
    channelEffects_[static_cast<size_t>(channel)] = id;
    return id;
}

int MixerAudio::channelOf(unsigned id) const {
    // Unused channels hold 0, so looking up id 0 would match one of them.
    if (id == 0) return -1;
    auto it = std::find(channelEffects_.begin(), channelEffects_.end(), id);
    return it == channelEffects_.end() ? -1 : static_cast<int>(it - channelEffects_.begin());
}

void MixerAudio::stopEffect(unsigned id) {
    // A channel that has since been reused holds a newer id, so a stale id stops nothing.
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

// The id of an ended effect stays in its slot until the channel is reused, so the mixer is asked
// too. A paused effect still counts as playing.
bool MixerAudio::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

}  // namespace engine
