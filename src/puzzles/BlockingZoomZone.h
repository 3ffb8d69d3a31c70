// One condition of a blocked zone: the zone zoomZoneId must be solved first; until it is, a tap shows
// hintMessage (nothing when it is empty).
#pragma once

#include <string>

struct BlockingZoomZone {
    std::string zoomZoneId;
    std::string hintMessage;
};
