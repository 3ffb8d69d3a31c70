// Wraps every factory of the registry: reads the zone's blocking conditions from its parameter element
// ("blocked_by_zoom_zones" with "zoom_zone" children: "id" required, "hint_message" optional) and wraps
// the strategy that the inner factory builds from the same element.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/BlockingZoomZone.h"
#include "puzzles/IFactoryStrategyZoomZone.h"

class DecoratorBlockerByZoomZoneFactoryStrategyZoomZone : public IFactoryStrategyZoomZone {
public:
    explicit DecoratorBlockerByZoomZoneFactoryStrategyZoomZone(
        std::shared_ptr<IFactoryStrategyZoomZone> factory);

    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;

    // The conditions under node, in file order: from the first "zoom_zone" child of its first
    // "blocked_by_zoom_zones" on, every later sibling element whatever its name. A condition without "id"
    // is a content error of the file being read, and is left out.
    static std::vector<BlockingZoomZone> readConditions(const rapidxml::xml_node<>* node);

private:
    std::shared_ptr<IFactoryStrategyZoomZone> factory_;
};
