// The policy of a zoom zone's window: the plain policy, and while the window is open ZoomZoneState records
// that a zoom-zone window of this zone and type is open. Closing records type COMMON and keeps the zone id.
#pragma once

#include <string>

#include "puzzles/TypeStrategy.h"
#include "windows/BasePolicyOpeningWindow.h"

class BasePolicyOpeningWindowZoomZone : public IPolicyOpeningModalWindow {
public:
    BasePolicyOpeningWindowZoomZone(std::string zoneId, TypeStrategy type);

    bool canOpenWindow() const override;
    bool canOpenWindowWhenAnywhere() const override;
    void onOpenWindow() override;
    void onCloseWindow() override;

private:
    BasePolicyOpeningWindow inner_;
    std::string zoneId_;
    TypeStrategy type_;
};
