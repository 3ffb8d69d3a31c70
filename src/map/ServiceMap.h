// Routes through the rooms of a level, for hints that point the player to another room.
#pragma once

#include <string>
#include <vector>

#include "map/MapEntry.h"

class ServiceMap {
public:
    virtual ~ServiceMap() = default;
    // The rooms to pass from fromRoom to toRoom (the first is the next room to go to); empty when there is
    // no route, no map for the level, or the rooms are the same.
    virtual std::vector<MapEntry> createPath(const std::string& fromRoom, const std::string& toRoom, int level) const = 0;
    // The room's entry in the level's map, or NULL_MAP_ENTRY (empty id) when it has none.
    virtual MapEntry getMapEntryByRoomID(const std::string& roomId, int level) const = 0;
};
