/*
 * Keeps the settings in one record that ProcessState builds on first use, so a reset drops the
 * language override, the screen flag and both handlers together. Opening an address or switching
 * full screen goes through the installed handler and reports false without one. The language is
 * worked out at each call, from the override first and the environment second.
 */
#include "engine/app/Device.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/app/ProcessState.h"

namespace engine {
namespace {
struct DeviceState {
    bool keepScreenOn = false;
    std::optional<std::string> language;
    Device::UrlOpener opener;
    Device::FullscreenSwitch fullscreen;
};
DeviceState& state() {
    return ProcessState::get<DeviceState>([] { return new DeviceState(); });
}
}  // namespace

std::string languageCodeFromLocale(const std::string& locale) {
    std::string code;
    // Stops at the first non-letter: "C.UTF-8" gives "c", which the test below turns into "en".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

void Device::setKeepScreenOn(bool on) { state().keepScreenOn = on; }
bool Device::isKeepScreenOn() { return state().keepScreenOn; }

std::string Device::getCurrentLanguageCode() {
    if (state().language) return *state().language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (value && *value) return languageCodeFromLocale(value);
    }
    return "en";
}

LanguageType Device::getCurrentLanguage() {
    const std::string code = getCurrentLanguageCode();
    if (code == "en") return LanguageType::English;
    if (code == "ru") return LanguageType::Russian;
    return LanguageType::Other;
}

// Stored exactly as given: getCurrentLanguage compares lowercase codes, so "RU" would give Other.
void Device::setLanguage(const std::string& code) { state().language = code; }
void Device::resetLanguage() { state().language.reset(); }

void Device::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

void Device::setFullscreenSwitch(FullscreenSwitch handler) { state().fullscreen = std::move(handler); }

bool Device::setFullscreen(bool fullscreen) {
    return state().fullscreen ? state().fullscreen(fullscreen) : false;
}

bool Device::openURL(const std::string& url) {
    if (!state().opener) return false;
    return state().opener(url);
}

}  // namespace engine
