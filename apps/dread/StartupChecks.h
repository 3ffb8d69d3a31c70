// What stops the game before it starts, shared by the desktop and the browser builds.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"

namespace dread {

// The content files, the word list and the layouts the game's own code opens (the menu, the HUD, the
// award and message windows), read with the log quiet (the caller prints each
// error once). Empty when the game can start.
std::vector<engine::ContentError> startupContentErrors();

}  // namespace dread
