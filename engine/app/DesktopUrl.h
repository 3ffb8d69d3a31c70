// Opening web and store addresses on the desktop: xdg-open started with an argument vector (no shell ever
// sees the address), and only for the schemes the game uses.
#pragma once

#include <string>

namespace engine {

// True when the address is one the desktop may hand to xdg-open: http, https or a store link (market:).
bool isOpenableUrl(const std::string& url);
// Starts xdg-open on the address and waits for it; true when it reports success.
bool openUrlOnDesktop(const std::string& url);

}  // namespace engine
