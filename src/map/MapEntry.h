// The room graph of a level, as the map file declares it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PathEntry {
    std::string toRoomId;
    // The node of this room's picture that leads there, or "BACK_BTN" for the screen's back button.
    std::string nodeName;
};

struct MapEntry {
    std::string roomId;
    std::vector<PathEntry> paths;  // in file order
};

struct LevelMap {
    int32_t levelNumber = 0;
    std::vector<MapEntry> rooms;  // in file order
};

// Stands for a room that does not exist: an empty id and no paths.
inline const MapEntry NULL_MAP_ENTRY{};
