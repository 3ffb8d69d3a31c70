// Device settings the game touches: keeping the screen on, the device language, and opening a web or store
// address through the platform.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LanguageType : uint8_t { English, Russian, Other };

class Device {
public:
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();

    // The device language as a two-letter code ("en", "ru", ...). The desktop reads it from the
    // environment (LC_ALL, then LC_MESSAGES, then LANG); setLanguage overrides it.
    static std::string getCurrentLanguageCode();
    static LanguageType getCurrentLanguage();
    static void setLanguage(const std::string& code);
    static void resetLanguage();

    // Asks the platform to open an address. The handler decides how (the desktop runs xdg-open with an
    // argument vector, never a shell); without one nothing opens and the result is false.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void setUrlOpener(UrlOpener opener);
    static bool openURL(const std::string& url);

    // Asks the platform to show the game full screen or in a window. The desktop installs a handler;
    // elsewhere (phones, tests) nothing changes and the result is false.
    using FullscreenSwitch = std::function<bool(bool fullscreen)>;
    static void setFullscreenSwitch(FullscreenSwitch handler);
    static bool setFullscreen(bool fullscreen);
};

// Language code from locale strings such as "ru_RU.UTF-8" ("ru"); "C", "POSIX" and empty give "en".
std::string languageCodeFromLocale(const std::string& locale);

}  // namespace engine
