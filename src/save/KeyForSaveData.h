// Fixed middle parts of two families of save keys. Changing either orphans every saved game.
#pragma once

#include <string>

class KeyForSaveData {
public:
    // Tool flags: "was_found_tool" / "was_used_tool" + getPrefixTools() + tool id.
    static std::string getPrefixTools() { return "key_prefix_tool"; }
    static std::string getPrefixZoomZone() { return "key_prefix_zoom_zone"; }
};
