/*
 * Finds a route in two phases: a breadth-first search records for each reached room the room it
 * was entered from, then those links are followed backwards from the target. The search covers
 * everything reachable from the start, and reachability of the target is checked only afterwards.
 */
#include "map/PathCreator.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

MapEntry PathCreator::getEntryByRoomID(const std::vector<MapEntry>& rooms, const std::string& roomId) {
    for (const MapEntry& room : rooms) {
        if (room.roomId == roomId) return room;
    }
    return MapEntry{};
}

std::vector<MapEntry> PathCreator::createPath(const std::string& from, const std::string& to,
                                              const LevelMap& levelMap) {
    const std::vector<MapEntry>& rooms = levelMap.rooms;
    MapEntry start = getEntryByRoomID(rooms, from);
    if (start.roomId.empty()) return {};

    std::set<std::string> visited{start.roomId};
    std::map<std::string, std::string> parent{{start.roomId, std::string()}};
    std::deque<MapEntry> queue{start};
    while (!queue.empty()) {
        MapEntry current = std::move(queue.front());
        queue.pop_front();
        for (const PathEntry& exit : current.paths) {
            if (visited.count(exit.toRoomId)) continue;
            MapEntry next = getEntryByRoomID(rooms, exit.toRoomId);
            if (next.roomId.empty()) continue;  // the level does not declare it
            // Marked when queued, not when taken out, so a room enters the queue once and a later,
            // longer way cannot overwrite its parent.
            visited.insert(next.roomId);
            parent[next.roomId] = current.roomId;
            queue.push_back(std::move(next));
        }
    }
    if (!visited.count(to)) return {};

    std::vector<std::string> ids;
    // With exits A to B, A to C, B to D and C to D, going from A to D collects D, B, which is
    // reversed to B, D. Equal ends collect nothing.
    for (std::string id = to; id != from; id = parent[id]) ids.push_back(id);
    std::reverse(ids.begin(), ids.end());

    std::vector<MapEntry> route;
    route.reserve(ids.size());
    for (const std::string& id : ids) {
        MapEntry entry = getEntryByRoomID(rooms, id);
        if (!entry.roomId.empty()) route.push_back(std::move(entry));
    }
    return route;
}
