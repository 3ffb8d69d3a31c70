/*
 * Ties a close-up window of ordered steps to its room and builds the puzzle from the scenario's
 * XML. A visit sets the room's nodes from the saved keys; a tap gives the window a field
 * initializer that does the work inside it. The two share the step objects and, through
 * DataHolder, the room layer, so a visit must come before the window opens if its changes are to
 * reach the room.
 */
#include "puzzles/apply_tools_and_get_other_tool/StrategyApplyToolsAndGetOtherTool.h"

#include <algorithm>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/apply_tools_and_get_other_tool/FieldInitializerStrategyApplyToolsAndGetOtherTool.h"
#include "puzzles/steps/DataHolder.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "windows/IModal.h"

namespace {

StrategyApplyToolsAndGetOtherTool::Steps sorted(StrategyApplyToolsAndGetOtherTool::Steps steps) {
    // Null steps are removed up front, because the loops over the steps read each one without a
    // test.
    std::erase(steps, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps);
    return steps;
}

}  // namespace

StrategyApplyToolsAndGetOtherTool::StrategyApplyToolsAndGetOtherTool(
    std::string zoneId, std::map<std::string, std::string> toolButtons, Steps steps,
    std::vector<std::string> closedAfterPass, std::vector<std::string> openAfterPass)
    : closedAfterPass_(std::move(closedAfterPass)),
      openAfterPass_(std::move(openAfterPass)),
      zoneId_(std::move(zoneId)),
      steps_(sorted(std::move(steps))) {
    // The ids are copied out here because toolButtons is moved away just below.
    for (const auto& entry : toolButtons) toolIds_.push_back(entry.second);
    fieldInitializer_ = std::make_shared<FieldInitializerStrategyApplyToolsAndGetOtherTool>(
        zoneId_, std::move(toolButtons), steps_, closedAfterPass_, openAfterPass_);
}

void StrategyApplyToolsAndGetOtherTool::initZoomZone(engine::Node* zoneNode) {
    if (!zoneNode) return;
    engine::Node* layer = zoneNode->getParent();
    // Stored even when null, so the window code does not go on using the layer of an earlier
    // scene.
    DataHolder::Instance().setLocationLayer(layer);
    if (!layer) return;
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (!db) return;
    for (const auto& step : steps_) {
        // Pending steps are skipped rather than reset: their nodes keep the visibility they
        // already have in the room.
        if (!db->getBooleanByKey(step->depId)) continue;
        Utility::setVisibility(step->visibleNowItems, layer, true);
        Utility::setVisibility(step->closedItemsAfterAction, layer, false);
    }
    // As when the tool is taken in the window: the room changes once one of its tools is in the bag.
    const bool toolTaken = toolIds_.empty() || std::any_of(toolIds_.begin(), toolIds_.end(), [&](const std::string& tool) {
                               return db->getBooleanByKey(tool);
                           });
    // Both conditions are needed: a solved zone whose tools all still wait in the window leaves
    // the room as it is. With two tools, one saved key is enough. An empty tool list counts as
    // taken, since any_of alone would give false and the room would never change.
    if (db->getBooleanByKey(zoneId_) && toolTaken) {
        Utility::setVisibility(openAfterPass_, layer, true);
        Utility::setVisibility(closedAfterPass_, layer, false);
    }
}

void StrategyApplyToolsAndGetOtherTool::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    // Attached before opening, since the initializer sets up the content as the window opens. The
    // same object serves every opening and reads progress from the save store.
    window->setFieldInitializerByTag(fieldInitializer_, kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryApplyToolsAndGetOtherTool::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr,
                           "zone " + zoneId + ": apply_tools_and_get_other_tool needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string toolId;
    std::string toolNode;
    bool complete = requireContentAttribute(node, "tool_id_for_find", toolId);
    complete = requireContentAttribute(node, "tool_node_name", toolNode) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::Tool, toolId);

    std::map<std::string, std::string> toolButtons;
    // The map is keyed by node path, so a node hands out one tool: an item below naming the same
    // node as tool_node_name replaces this entry, while one tool may sit on several nodes.
    toolButtons[toolNode] = toolId;
    const XmlNode* tools = firstChildElement(node, "tools");
    for (const XmlNode* item = firstChildElement(tools, "item"); item; item = nextSiblingElement(item)) {
        std::string id;
        std::string path;
        bool itemComplete = requireContentAttribute(item, "tool_id", id);
        itemComplete = requireContentAttribute(item, "node", path) && itemComplete;
        // An incomplete item is skipped alone; the main tool and the other items still count.
        if (!itemComplete) continue;
        noteContentReference(item, ContentReferenceKind::Tool, id);
        toolButtons[path] = id;
    }
    return std::make_shared<StrategyApplyToolsAndGetOtherTool>(
        zoneId, std::move(toolButtons), LoaderDependenciesHelper::getDependenciesFromNode(node),
        LoaderDependenciesHelper::loadPaths(node, "closed_after_pass_strategy"),
        LoaderDependenciesHelper::loadPaths(node, "open_after_pass_strategy"));
}

// Must match what createStrategy reads: an attribute or list added there needs its row here. The
// steps' rules come from LoaderDependenciesHelper, which also loads the steps.
std::vector<XmlVocabulary> FactoryApplyToolsAndGetOtherTool::parameterVocabulary() const {
    static constexpr XmlElementRule kParameters[] = {
    {"", "*", "tool_id_for_find tool_node_name"},
    {"*", "tools", ""},
    {"tools", "item", "tool_id node"},
    {"*", "closed_after_pass_strategy", ""},
    {"closed_after_pass_strategy", "item", "path"},
    {"*", "open_after_pass_strategy", ""},
    {"open_after_pass_strategy", "item", "path"},
};
    return {XmlVocabulary(kParameters), LoaderDependenciesHelper::stepVocabulary()};
}
