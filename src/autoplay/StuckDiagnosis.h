// The message of a run that cannot go on, for the content author: where the player stands, which action of
// the scenario the hint is at, and why nothing more can be done:
//   stuck in room R at scenario action K (type T): <reason>
#pragma once

#include <string>

#include "data/DescriptorAction.h"

class ZoneCatalog;

class StuckDiagnosis {
public:
    static std::string typeName(TypeAction type);
    static std::string message(const std::string& room, const DescriptorAction& action, const std::string& reason);
    // Why a tool the action needs is not in the inventory: who hands it out, if anybody.
    static std::string missingTool(const std::string& toolId, const ZoneCatalog& catalog);
};
