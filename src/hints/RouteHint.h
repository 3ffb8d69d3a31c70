// The route hint shared by the scenario hint and the registered hint commands: the next exit of the
// shortest route from the current room to the target room, pointed at through the caller's two pointers
// (one for the back button, one for a node of the game layer). Nothing is shown when there is no route,
// the current room is not in the level's map, or it has no exit to the next room; among several exits to
// the next room the one listed last is taken.
#pragma once

#include <functional>
#include <string>

#include "map/MapEntry.h"

class RouteHint {
public:
    static constexpr const char* kBackButtonExit = "BACK_BTN";

    // The exit to take next (empty nodeName: none).
    static PathEntry nextExit(const std::string& currentRoom, const std::string& targetRoom, int level);
    // Points at the next exit; returns whether anything was pointed at.
    static bool show(const std::string& currentRoom, const std::string& targetRoom, int level,
                     const std::function<bool()>& pointAtBack,
                     const std::function<bool(const std::string& nodeName)>& pointAtNode);
};
