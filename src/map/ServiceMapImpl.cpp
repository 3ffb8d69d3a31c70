/*
 * Answers route and room queries from the level map held by the shared game data, fetched anew on
 * each call; a level without a map gives an empty result.
 */
#include "map/ServiceMapImpl.h"

#include "data/DataGame.h"
#include "map/PathCreator.h"

std::vector<MapEntry> ServiceMapImpl::createPath(const std::string& fromRoom, const std::string& toRoom,
                                                 int level) const {
    std::shared_ptr<LevelMap> levelMap = DataGame::Instance().getMapByLevelNum(level);
    if (!levelMap) return {};
    return PathCreator::createPath(fromRoom, toRoom, *levelMap);
}

MapEntry ServiceMapImpl::getMapEntryByRoomID(const std::string& roomId, int level) const {
    std::shared_ptr<LevelMap> levelMap = DataGame::Instance().getMapByLevelNum(level);
    if (!levelMap) return NULL_MAP_ENTRY;
    for (const MapEntry& room : levelMap->rooms) {
        // The first match wins if an id is repeated, and the caller gets a copy.
        if (room.roomId == roomId) return room;
    }
    return NULL_MAP_ENTRY;
}
