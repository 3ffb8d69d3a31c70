/*
 * Opens an address by starting xdg-open directly and judging success by its exit status. A refused
 * address is logged and starts no process. The calling thread blocks until the child ends.
 */
#include "engine/app/DesktopUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/app/Log.h"

extern char** environ;

namespace engine {

bool isOpenableUrl(const std::string& url) {
    static constexpr std::array<const char*, 3> kSchemes = {"https://", "http://", "market://"};
    const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](const char* scheme) {
        return url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme);
    });
    // Control characters have no place in an address and could confuse the program that receives it.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
    return known && clean;
}

bool openUrlOnDesktop(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log("not opening \"%.80s\": only http, https and market addresses are opened", url.c_str());
        return false;
    }
    std::string program = "xdg-open";
    // argv takes writable char pointers, so it points into local copies, not into the caller's
    // const string.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log("cannot start xdg-open to open %s", url.c_str());
        return false;
    }
    int status = 0;
    // Waiting also reaps the child, so no zombie stays behind.
    if (waitpid(child, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
