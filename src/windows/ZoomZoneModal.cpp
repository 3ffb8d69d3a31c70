/*
 * Sets up a base window whose opening policy is built from the zone id and strategy type, and
 * binds its close button.
 */
#include "windows/ZoomZoneModal.h"

#include "windows/BasePolicyOpeningWindowZoomZone.h"

// The base is initialised before the members, so the policy reads zoneId while it is still whole;
// only then is it moved into zoneId_.
ZoomZoneModal::ZoomZoneModal(std::string layoutPath, std::string zoneId, TypeStrategy type)
    : BaseModal(std::move(layoutPath), std::make_shared<BasePolicyOpeningWindowZoomZone>(zoneId, type)),
      zoneId_(std::move(zoneId)),
      type_(type) {}

void ZoomZoneModal::afterInitCall() {
    activateCloseOnTap(kCloseButton);
}

std::shared_ptr<BaseModal> ZoomZoneModal::getCurrentPtr() {
    return shared_from_this();
}
