/*
 * Builds the catch_tool strategy from its parameter element and runs it for a visit.
 * createStrategy checks the attributes, notes the tool and the nodes they refer to, and falls back
 * to a NullStrategyZoomZone when something required is missing. initZoomZone has to come before
 * execute, because it makes the initializer that execute hands to the window.
 */
#include "puzzles/catch_tool/StrategyCatchTool.h"

#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/catch_tool/FieldInitializerCatchTool.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "puzzles/steps/ZoneNodeReferences.h"
#include "windows/IModal.h"

StrategyCatchTool::StrategyCatchTool(std::string zoneId, std::string toolId, std::string buttonName,
                                     std::vector<std::string> roomNodes)
    : zoneId_(std::move(zoneId)),
      toolId_(std::move(toolId)),
      buttonName_(std::move(buttonName)),
      roomNodes_(std::move(roomNodes)) {}

void StrategyCatchTool::initZoomZone(engine::Node* zoneNode) {
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    fieldInitializer_ = std::make_shared<FieldInitializerCatchTool>(zoneId_, toolId_, buttonName_, roomNodes_, layer);
    // The tap hides these nodes only in the layer of its own visit, so a later visit hides them
    // again from the stored flag.
    if (layer && ToolStepSlot::flag(zoneId_)) Utility::setVisibility(roomNodes_, layer, false);
}

void StrategyCatchTool::execute(std::shared_ptr<IModal> window) {
    // Before initZoomZone has run there is no initializer, and a tap does nothing.
    if (!window || !fieldInitializer_) return;
    // The zone id in the tag keeps several catch_tool parts that share one window from using the
    // same tag.
    window->setFieldInitializerByTag(fieldInitializer_, kInitializerTagPrefix + zoneId_);
    // Another strategy on the same window may have opened it already; then the initializer is only
    // added.
    if (!window->isOpen()) window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyCatchTool::createStrategy(const rapidxml::xml_node<>* node,
                                                                            const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": catch_tool needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string toolId;
    std::string buttonName;
    bool complete = requireContentAttribute(node, "tool_id", toolId);
    // The call stands left of && so that it runs even when tool_id was missing.
    complete = requireContentAttribute(node, "node_name", buttonName) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    if (buttonName.empty()) {
        reportContentError(node, "zone " + zoneId + ": catch_tool needs the name of its button in \"node_name\"");
        return std::make_shared<NullStrategyZoomZone>();
    }
    noteContentReference(node, ContentReferenceKind::Tool, toolId);
    ZoneNodeReferences::noteWindowNode(node, buttonName);
    std::vector<std::string> roomNodes = LoaderDependenciesHelper::loadPaths(node, "closed_itemafter_action");
    for (const std::string& path : roomNodes) ZoneNodeReferences::noteRoomNode(node, path);
    // Moved last, since the notes above still read these strings.
    return std::make_shared<StrategyCatchTool>(zoneId, std::move(toolId), std::move(buttonName), std::move(roomNodes));
}

std::vector<XmlVocabulary> FactoryStrategyCatchTool::parameterVocabulary() const {
    // Keep these names in step with the ones createStrategy reads.
    static constexpr XmlElementRule kParameters[] = {
        {"", "*", "tool_id node_name"},
        {"*", "closed_itemafter_action", ""},
        {"closed_itemafter_action", "item", "path"},
    };
    return {XmlVocabulary(kParameters)};
}
