/*
 * Turns the level map's route between two rooms into the single exit to take now, and passes that
 * exit to whichever of the caller's pointers fits it.
 */
#include "hints/RouteHint.h"

#include "app/ServiceProvider.h"

PathEntry RouteHint::nextExit(const std::string& currentRoom, const std::string& targetRoom, int level) {
    std::shared_ptr<ServiceMap> map = ServiceProvider::getInstance().getServiceMap();
    if (!map) return {};
    const std::vector<MapEntry> route = map->createPath(currentRoom, targetRoom, level);
    if (route.empty()) return {};
    // The front entry is taken as the room after the current one, so the route must not begin with
    // the current room itself.
    const std::string& nextRoom = route.front().roomId;
    const MapEntry here = map->getMapEntryByRoomID(currentRoom, level);
    if (here.roomId.empty()) return {};
    PathEntry exit;
    for (const PathEntry& path : here.paths)
        if (path.toRoomId == nextRoom) exit = path;
    return exit;
}

bool RouteHint::show(const std::string& currentRoom, const std::string& targetRoom, int level,
                     const std::function<bool()>& pointAtBack,
                     const std::function<bool(const std::string& nodeName)>& pointAtNode) {
    const PathEntry exit = nextExit(currentRoom, targetRoom, level);
    // A default PathEntry from nextExit stands for every failed lookup, so this one test covers
    // them all.
    if (exit.nodeName.empty()) return false;
    if (exit.nodeName == kBackButtonExit) return pointAtBack();
    return pointAtNode(exit.nodeName);
}
