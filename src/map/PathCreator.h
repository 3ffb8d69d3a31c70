// Shortest routes through the room graph of one level (breadth first, in number of exits). Among routes of
// equal length the first found wins: rooms are explored in queue order and a room's exits in file order,
// and a room keeps the parent through which it was first reached. Exits are one-way, and an exit to a room
// the level does not declare is never followed. Rooms are looked up by a linear scan: maps are small.
#pragma once

#include <string>
#include <vector>

#include "map/MapEntry.h"

class PathCreator {
public:
    // A copy of the first room with that id, or an empty MapEntry.
    static MapEntry getEntryByRoomID(const std::vector<MapEntry>& rooms, const std::string& roomId);
    // The rooms from the one after `from` up to `to`; empty when `from` is not in the level, `to` cannot be
    // reached, or both are the same room.
    static std::vector<MapEntry> createPath(const std::string& from, const std::string& to,
                                            const LevelMap& levelMap);
};
