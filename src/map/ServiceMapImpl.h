// The map service over the game data's level maps. Stateless.
#pragma once

#include "map/ServiceMap.h"

class ServiceMapImpl : public ServiceMap {
public:
    std::vector<MapEntry> createPath(const std::string& fromRoom, const std::string& toRoom,
                                     int level) const override;
    MapEntry getMapEntryByRoomID(const std::string& roomId, int level) const override;
};
