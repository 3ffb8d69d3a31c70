// One level of the scenario: the actions the player is expected to perform, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DescriptorAction.h"

struct ScenarioData {
    int32_t levelNumber = 0;
    std::vector<DescriptorAction> actions;  // ascending by number
};
