// The registry of zoom-zone strategies: one factory per type name, each wrapped so that the location file
// can make a zone wait for other zones. One instance per process, read-only once built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class PoolStrategyZoomZone {
public:
    static PoolStrategyZoomZone& Instance();

    // The strategy of that type (compared in lower case) for zone zoneId, built from node (the zone's
    // parameter element, or null). A type nobody registered gives the shared do-nothing strategy, unwrapped.
    std::shared_ptr<IStrategyZoomZone> createStrategyByName(const std::string& typeName,
                                                            const std::string& zoneId,
                                                            const rapidxml::xml_node<>* node) const;

    bool hasTypeName(const std::string& typeName) const;
    // Every registered type name, in byte order.
    std::vector<std::string> getTypeNames() const;
    const std::shared_ptr<IStrategyZoomZone>& getNullStrategy() const { return nullStrategy_; }

    // Registers factory (wrapped like every other) under typeName, or removes the name when factory is
    // null (tests that watch what the readers hand to factories).
    void setFactoryForTest(const std::string& typeName, std::shared_ptr<IFactoryStrategyZoomZone> factory);

private:
    PoolStrategyZoomZone();
    static std::string toLower(std::string text);

    const IFactoryStrategyZoomZone* findFactory(const std::string& typeName) const;

    std::map<std::string, std::shared_ptr<IFactoryStrategyZoomZone>, std::less<>> factories_;
    std::shared_ptr<IStrategyZoomZone> nullStrategy_;
};
