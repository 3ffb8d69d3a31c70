// The close-up window of a zoom zone. Its policy records the zone in ZoomZoneState while it is open; its
// button "close" closes it.
#pragma once

#include <memory>
#include <string>

#include "puzzles/TypeStrategy.h"
#include "windows/BaseModal.h"

class ZoomZoneModal : public BaseModal, public std::enable_shared_from_this<ZoomZoneModal> {
public:
    static constexpr const char* kCloseButton = "close";

    ZoomZoneModal(std::string layoutPath, std::string zoneId, TypeStrategy type);

    void afterInitCall() override;
    std::shared_ptr<BaseModal> getCurrentPtr() override;

    const std::string& getZoneId() const { return zoneId_; }
    TypeStrategy getTypeStrategy() const { return type_; }

private:
    std::string zoneId_;
    TypeStrategy type_;
};
