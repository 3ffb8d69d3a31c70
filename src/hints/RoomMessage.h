// A message for the player in the running room's message frame (the one hints use), for the few things
// that say something outside any hint: a tool dropped where nothing takes it, a store page that cannot
// be opened. Does nothing when no room with a message frame is shown.
#pragma once

#include <string>

// message is a word-list key; it is shown translated for the given seconds.
void showRoomMessage(const std::string& message, float seconds);
