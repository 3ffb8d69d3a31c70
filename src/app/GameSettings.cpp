/*
 * Keeps the player's settings in the engine's store and pushes them to the audio, the window and
 * the word list. Setters write first and then apply; reading goes through checks, so odd stored
 * values never reach the rest of the game. Nothing is cached here.
 */
#include "app/GameSettings.h"

#include <algorithm>

#include "app/Translator.h"
#include "engine/app/Device.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {
engine::KeyValueStore& store() { return engine::Director::instance().getKeyValueStore(); }

// A missing entry counts as 100, a stored 250 reads as 100 and a stored -5 as 0.
int readVolume(const char* key) {
    return std::clamp(store().getInt(key, GameSettings::kMaxVolume), 0, GameSettings::kMaxVolume);
}

// Percent to the fraction the audio takes: 70 gives 0.7.
float share(int percent) { return static_cast<float>(percent) / static_cast<float>(GameSettings::kMaxVolume); }

// The device language is set first, because the reset picks its word list by it. An empty code
// leaves both as they are.
void applyLanguage(const std::string& code) {
    if (code.empty()) return;
    engine::Device::setLanguage(code);
    Translator::Instance().reset();
}
}  // namespace

int GameSettings::musicVolume() { return readVolume(kMusicVolumeKey); }

void GameSettings::setMusicVolume(int percent) {
    percent = std::clamp(percent, 0, kMaxVolume);
    store().setInt(kMusicVolumeKey, percent);
    engine::Director::instance().getAudio().setMusicVolume(share(percent));
}

int GameSettings::effectsVolume() { return readVolume(kEffectsVolumeKey); }

void GameSettings::setEffectsVolume(int percent) {
    percent = std::clamp(percent, 0, kMaxVolume);
    store().setInt(kEffectsVolumeKey, percent);
    engine::Director::instance().getAudio().setEffectsVolume(share(percent));
}

bool GameSettings::fullscreen() { return store().getBool(kFullscreenKey, false); }

void GameSettings::setFullscreen(bool on) {
    store().setBool(kFullscreenKey, on);
    engine::Device::setFullscreen(on);
}

std::string GameSettings::language() {
    const std::string code = store().getString(kLanguageKey, "");
    return code == "en" || code == "ru" ? code : std::string();
}

void GameSettings::setLanguage(const std::string& code) {
    store().setString(kLanguageKey, code);
    // Applies what language() accepts, so any code but "en" or "ru" is stored yet changes nothing
    // now.
    applyLanguage(language());
}

void GameSettings::applyAll() {
    engine::Audio& audio = engine::Director::instance().getAudio();
    audio.setMusicVolume(share(musicVolume()));
    audio.setEffectsVolume(share(effectsVolume()));
    if (fullscreen()) engine::Device::setFullscreen(true);
    applyLanguage(language());
}
