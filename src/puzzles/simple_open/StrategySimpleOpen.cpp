/*
 * Opens the window it is handed, if there is one, and keeps no state; the factory ignores both its
 * arguments, so the strategies it makes are interchangeable.
 */
#include "puzzles/simple_open/StrategySimpleOpen.h"

#include "windows/IModal.h"

void StrategySimpleOpen::execute(std::shared_ptr<IModal> window) {
    if (window) window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactorySimpleOpenZoomZone::createStrategy(
    const rapidxml::xml_node<>* /*node*/, const std::string& /*zoneId*/) const {
    return std::make_shared<StrategySimpleOpen>();
}

std::vector<XmlVocabulary> FactorySimpleOpenZoomZone::parameterVocabulary() const {
    static constexpr XmlElementRule kParameters[] = {{"", "*", ""}};
    return {XmlVocabulary(kParameters)};
}
