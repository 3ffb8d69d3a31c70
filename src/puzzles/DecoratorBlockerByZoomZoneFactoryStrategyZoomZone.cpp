/*
 * Adds zone blocking to a puzzle type without its factory knowing. For each zone it checks the
 * parameter element against the known vocabulary, reads the blocking conditions, lets the inner
 * factory build its strategy from the same element, and returns that strategy inside the blocking
 * decorator.
 */
#include "puzzles/DecoratorBlockerByZoomZoneFactoryStrategyZoomZone.h"

#include "data/XmlContentFile.h"
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"

DecoratorBlockerByZoomZoneFactoryStrategyZoomZone::DecoratorBlockerByZoomZoneFactoryStrategyZoomZone(
    std::shared_ptr<IFactoryStrategyZoomZone> factory)
    : factory_(std::move(factory)) {}

std::vector<BlockingZoomZone> DecoratorBlockerByZoomZoneFactoryStrategyZoomZone::readConditions(
    const rapidxml::xml_node<>* node) {
    std::vector<BlockingZoomZone> conditions;
    const XmlNode* list = firstChildElement(node, "blocked_by_zoom_zones");
    for (const XmlNode* item = firstChildElement(list, "zoom_zone"); item; item = nextSiblingElement(item)) {
        BlockingZoomZone condition;
        if (!requireContentAttribute(item, "id", condition.zoomZoneId)) break;
        condition.hintMessage = attributeOr(item, "hint_message");
        noteContentReference(item, ContentReferenceKind::ZoomZone, condition.zoomZoneId);
        noteContentReference(item, ContentReferenceKind::TranslationKey, condition.hintMessage);
        // Moved last, because the notes above still read the condition's strings.
        conditions.push_back(std::move(condition));
    }
    return conditions;
}

std::shared_ptr<IStrategyZoomZone> DecoratorBlockerByZoomZoneFactoryStrategyZoomZone::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    static constexpr XmlElementRule kBlockingList[] = {
        {"*", "blocked_by_zoom_zones", ""},
        {"blocked_by_zoom_zones", "zoom_zone", "id hint_message"},
    };
    std::vector<XmlVocabulary> parameters = factory_->parameterVocabulary();
    // An empty vocabulary means the type does not declare its parameters, so no warnings are
    // given. Otherwise the blocking list is added first, since the type's own tables leave it out
    // and it would be reported as unknown.
    if (!parameters.empty()) {
        parameters.emplace_back(kBlockingList);
        warnUnknownContent(node, parameters);
    }
    std::vector<BlockingZoomZone> conditions = readConditions(node);
    std::shared_ptr<IStrategyZoomZone> inner = factory_->createStrategy(node, zoneId);
    // Wrapped even when there are no conditions; a null inner strategy is replaced by the
    // decorator's constructor.
    return std::make_shared<BlockerByAnotherZoomZoneDecoratorStrategyZoomZone>(std::move(inner),
                                                                               std::move(conditions));
}
