// What the location file says about one zoom zone; moved into its ZoomZone.
#pragma once

#include <memory>
#include <string>

#include "puzzles/IStrategyZoomZone.h"

struct ZoomZoneDesc {
    std::string path;  // layout file of the zone's close-up window
    std::string id;
    std::shared_ptr<IStrategyZoomZone> strategy;            // while the zone is unsolved
    std::shared_ptr<IStrategyZoomZone> strategyWhenPassed;  // once it is solved
};
