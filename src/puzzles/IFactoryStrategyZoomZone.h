// Builds one kind of strategy from the zone's parameter element of the location file. Factories hold no
// state; the element lives only during the call, so a factory copies what it keeps.
#pragma once

#include <memory>
#include <vector>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "data/XmlVocabulary.h"
#include "puzzles/IStrategyZoomZone.h"

class IFactoryStrategyZoomZone {
public:
    virtual ~IFactoryStrategyZoomZone() = default;
    // node: "data_main_strategy" or "data_passed_strategy" of the zone, or null when the file has none.
    virtual std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                              const std::string& zoneId) const = 0;
    // What its parameter element may hold, the blocking list aside: the element itself is the rule
    // {"", "*", its attributes}, its children are under the parent "*". The reader warns about anything
    // else. Several tables may share the work (the type's own and the tool steps'). Empty when the type
    // does not say: then nothing in its parameters is looked at.
    virtual std::vector<XmlVocabulary> parameterVocabulary() const { return {}; }
};
