// "simple_open": a tap opens the zone's close-up; the zone never counts as solved.
#pragma once

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class StrategySimpleOpen : public IStrategyZoomZone {
public:
    void initZoomZone(engine::Node* /*zoneNode*/) override {}
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}
};

// Reads nothing from the parameter element.
class FactorySimpleOpenZoomZone : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
