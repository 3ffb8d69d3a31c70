/*
 * Lets one zone run several strategies by forwarding each call to its parts in the order of the
 * content file. createStrategy has PoolStrategyZoomZone build each part by type under the part's
 * own id; the composite itself keeps just the list and the zone id.
 */
#include "puzzles/composit_on_one_window/CompositStrategy.h"

#include "data/XmlContentFile.h"
#include "hints/ZoomZoneState.h"
#include "puzzles/PoolStrategyZoomZone.h"

CompositStrategy::CompositStrategy(std::vector<std::shared_ptr<IStrategyZoomZone>> parts, std::string zoneId)
    : parts_(std::move(parts)), zoneId_(std::move(zoneId)) {}

void CompositStrategy::initZoomZone(engine::Node* zoneNode) {
    // Cleared before the parts are initialised, so that an executor one of them sets for this zone
    // is not wiped.
    ZoomZoneState::Instance().setHintExecutor(zoneId_, nullptr);
    // The parts are called without a null check, so the list must not hold a null pointer.
    for (const auto& part : parts_) part->initZoomZone(zoneNode);
}

void CompositStrategy::execute(std::shared_ptr<IModal> window) {
    for (const auto& part : parts_) part->execute(window);
}

void CompositStrategy::addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) {
    for (const auto& part : parts_) part->addListenerState(listener);
}

std::shared_ptr<IStrategyZoomZone> FactoryCompositStrategy::createStrategy(const rapidxml::xml_node<>* node,
                                                                           const std::string& zoneId) const {
    std::vector<std::shared_ptr<IStrategyZoomZone>> parts;
    const XmlNode* first = firstChildElement(node, "strategy");
    if (!first)
        reportContentError(node, "zone " + zoneId + ": composit_on_one_window needs a \"strategy\" child");
    // Without a first child the loop does not run and the composite has no parts: a tap then does
    // nothing.
    for (const XmlNode* item = first; item; item = nextSiblingElement(item)) {
        std::string type;
        std::string id;
        bool complete = requireContentAttribute(item, "type", type);
        complete = requireContentAttribute(item, "id", id) && complete;
        if (!complete) continue;
        noteContentReference(item, ContentReferenceKind::DeclaredZoomZone, id);
        noteContentReference(item, ContentReferenceKind::StrategyType, type);
        // A part without a "desc" passes null on to the pool; the catch_tool factory, for one,
        // answers null with a NullStrategyZoomZone.
        parts.push_back(
            PoolStrategyZoomZone::Instance().createStrategyByName(type, id, firstChildElement(item, "desc")));
    }
    return std::make_shared<CompositStrategy>(std::move(parts), zoneId);
}

std::vector<XmlVocabulary> FactoryCompositStrategy::parameterVocabulary() const {
    static constexpr XmlElementRule kParameters[] = {
    {"", "*", ""},
    {"*", "strategy", "type id"},
    {"strategy", "desc", kAnyContent},  // a part's parameters: its own type's to declare
};
    return {XmlVocabulary(kParameters)};
}
