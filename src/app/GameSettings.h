// The player's settings: music and effects volume, fullscreen and the language. They live in the engine's
// key-value store beside the music switch "enable_sound", not in the save store, so New Game keeps them
// and they hold from the first frame of the next start.
//
// Every setter saves and applies at once: the volumes go to the Director's audio, fullscreen to the
// platform's window (Device::setFullscreen; nothing happens where there is no window), the language to the
// device and the word list. applyAll() applies what is stored, at start-up.
#pragma once

#include <string>

class GameSettings {
public:
    static constexpr const char* kMusicVolumeKey = "music_volume";
    static constexpr const char* kEffectsVolumeKey = "effects_volume";
    static constexpr const char* kFullscreenKey = "fullscreen";
    static constexpr const char* kLanguageKey = "language";
    static constexpr int kMaxVolume = 100;
    static constexpr int kVolumeStep = 10;  // one press of a volume button

    // Volumes in percent, 0..100 (stored values outside are read as the nearest end).
    static int musicVolume();
    static void setMusicVolume(int percent);
    static int effectsVolume();
    static void setEffectsVolume(int percent);

    static bool fullscreen();
    static void setFullscreen(bool on);

    // "en" or "ru"; empty while the player never chose, and the device's language holds.
    static std::string language();
    static void setLanguage(const std::string& code);

    static void applyAll();
};
