/*
 * Wraps the plain policy and adds bookkeeping for zoom zones. Both questions go straight to the
 * inner policy, so the zone and its type never influence whether a window may open; only the two
 * notices write to ZoomZoneState.
 */
#include "windows/BasePolicyOpeningWindowZoomZone.h"

#include "hints/ZoomZoneState.h"

BasePolicyOpeningWindowZoomZone::BasePolicyOpeningWindowZoomZone(std::string zoneId, TypeStrategy type)
    : zoneId_(std::move(zoneId)), type_(type) {}

bool BasePolicyOpeningWindowZoomZone::canOpenWindow() const {
    return inner_.canOpenWindow();
}

bool BasePolicyOpeningWindowZoomZone::canOpenWindowWhenAnywhere() const {
    return inner_.canOpenWindowWhenAnywhere();
}

void BasePolicyOpeningWindowZoomZone::onOpenWindow() {
    ZoomZoneState& state = ZoomZoneState::Instance();
    state.setOpen(true);
    state.setZoomZoneId(zoneId_);
    state.setType(type_);
    // Called last, so the zone's state is complete by the time the inner policy marks a window as
    // open.
    inner_.onOpenWindow();
}

void BasePolicyOpeningWindowZoomZone::onCloseWindow() {
    ZoomZoneState& state = ZoomZoneState::Instance();
    state.setOpen(false);
    state.setType(TypeStrategy::COMMON);
    inner_.onCloseWindow();
}
