/*
 * Builds the exchange zone from its XML and opens its close-up. A single initializer is made
 * together with the strategy and handed to the window at each tap. It can be reused because
 * progress lives in the stored flags and its window root is set anew at each opening.
 */
#include "puzzles/apply_tool_for_tool_and_get_other_tool/StrategyUnionTwoToolCatchAnotherTool.h"

#include "data/XmlContentFile.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/apply_tool_for_tool_and_get_other_tool/FieldInitializerStrategyUnionTwoToolCatchAnotherTool.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ZoneNodeReferences.h"
#include "windows/IModal.h"

StrategyUnionTwoToolCatchAnotherTool::StrategyUnionTwoToolCatchAnotherTool(std::string zoneId,
                                                                           std::string toolIdForFind,
                                                                           std::string toolNodeName,
                                                                           std::string toolIdOnZoomZone,
                                                                           Steps steps) {
    // Null steps have to go before the initializer gets the list, since it reads the steps' nodes
    // without a check. The sort gives the slot the steps in the order of their numbers.
    std::erase(steps, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps);
    fieldInitializer_ = std::make_shared<FieldInitializerStrategyUnionTwoToolCatchAnotherTool>(
        std::move(zoneId), std::move(toolIdForFind), std::move(toolNodeName), std::move(toolIdOnZoomZone),
        std::move(steps));
}

void StrategyUnionTwoToolCatchAnotherTool::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    // Set before tryOpen, so the initializer is already in place when the window opens.
    window->setFieldInitializerByTag(fieldInitializer_, kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryUnionTwoToolCatchAnotherTool::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    // Without the element there is nothing to read, so the error is reported and a null strategy
    // stands in; the caller gets an object in either case.
    if (!node) {
        reportContentError(nullptr,
                           "zone " + zoneId + ": apply_tool_for_tool_and_get_other_tool needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string toolIdForFind;
    std::string toolNodeName;
    std::string toolIdOnZoomZone;
    bool complete = requireContentAttribute(node, "tool_id_for_find", toolIdForFind);
    // The call stands left of && so that all three attributes are checked in one pass; with the
    // first missing, the other two are still looked at and complete stays false.
    complete = requireContentAttribute(node, "tool_node_name", toolNodeName) && complete;
    complete = requireContentAttribute(node, "tool_id_on_zoom_zone", toolIdOnZoomZone) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    // The references are noted before the strings are moved into the strategy below, which leaves
    // them unspecified.
    noteContentReference(node, ContentReferenceKind::Tool, toolIdForFind);
    noteContentReference(node, ContentReferenceKind::Tool, toolIdOnZoomZone);
    ZoneNodeReferences::noteWindowNode(node, toolNodeName);
    return std::make_shared<StrategyUnionTwoToolCatchAnotherTool>(zoneId, std::move(toolIdForFind),
                                                                  std::move(toolNodeName), std::move(toolIdOnZoomZone),
                                                                  LoaderDependenciesHelper::getDependenciesFromNode(node));
}

std::vector<XmlVocabulary> FactoryUnionTwoToolCatchAnotherTool::parameterVocabulary() const {
    // Has to name the same attributes as createStrategy reads; the steps bring their own
    // vocabulary.
    static constexpr XmlElementRule kParameters[] = {{"", "*", "tool_id_for_find tool_id_on_zoom_zone tool_node_name"}};
    return {XmlVocabulary(kParameters), LoaderDependenciesHelper::stepVocabulary()};
}
