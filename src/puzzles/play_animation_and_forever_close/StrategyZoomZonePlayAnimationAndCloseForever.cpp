/*
 * Opens a zone's window on request and remembers, through weak pointers, the node, window and
 * listener it was last given, so none of them is kept alive from here. The factory passes the zone
 * id on to each strategy it builds.
 */
#include "puzzles/play_animation_and_forever_close/StrategyZoomZonePlayAnimationAndCloseForever.h"

#include "engine/core/Node.h"
#include "windows/IModal.h"

void StrategyZoomZonePlayAnimationAndCloseForever::initZoomZone(engine::Node* zoneNode) {
    // Cleared first, so that a null node also forgets the one from an earlier call.
    zoneNode_.reset();
    if (zoneNode) zoneNode_ = zoneNode->shared_from_this();
}

void StrategyZoomZonePlayAnimationAndCloseForever::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    window->tryOpen();
    window_ = window;
}

void StrategyZoomZonePlayAnimationAndCloseForever::addListenerState(
    std::shared_ptr<IListenerStateZoomZone> listener) {
    listener_ = listener;
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyPlayAnimationAndCloseForever::createStrategy(
    const rapidxml::xml_node<>* /*node*/, const std::string& zoneId) const {
    return std::make_shared<StrategyZoomZonePlayAnimationAndCloseForever>(zoneId);
}

std::vector<XmlVocabulary> FactoryStrategyPlayAnimationAndCloseForever::parameterVocabulary() const {
    static constexpr XmlElementRule kParameters[] = {{"", "*", ""}};
    return {XmlVocabulary(kParameters)};
}
