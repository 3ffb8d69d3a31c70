/*
 * Gives one step of guidance for combining tools each time a hint is asked for. executeHint keeps
 * no progress of its own: it reads the open window from ZoomZoneState and the tools' used state
 * from ToolService, takes the first stage that applies and returns. Inside a window it acts by
 * setting an executor for the open zone and then running it, so the set call has to come first.
 */
#include "data/UnionStrategyExecutionHint.h"

#include "app/ServiceProvider.h"
#include "hints/ZoomZoneState.h"
#include "hints/executors/FieldCloseModalForHintNotBoss.h"
#include "hints/executors/FieldInitializerApplyTool.h"
#include "hints/executors/FieldInitializerGetTool.h"
#include "inventory/ListTools.h"
#include "location/RegistryComponent.h"

UnionStrategyExecutionHint::UnionStrategyExecutionHint(std::string toolIdForOpenZoomZone, std::string toolId,
                                                       std::string zoomZoneId,
                                                       std::vector<std::string> dependencies,
                                                       std::string toolNodeName)
    : toolIdForOpenZoomZone_(std::move(toolIdForOpenZoomZone)),
      toolId_(std::move(toolId)),
      zoomZoneId_(std::move(zoomZoneId)),
      dependencies_(std::move(dependencies)),
      toolNodeName_(std::move(toolNodeName)) {}

void UnionStrategyExecutionHint::executeHint(engine::Node* /*gameLayer*/, engine::Node* /*backButton*/) {
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (!tools) return;
    ZoomZoneState& windows = ZoomZoneState::Instance();

    if (!windows.isOpen()) {
        // The union window opens through the tool that names it, as a tap on that tool in the bar does.
        std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools();
        std::shared_ptr<ToolItem> opener = tools->getToolItemByID(toolIdForOpenZoomZone_);
        if (bar && opener && tools->canApply(opener)) bar->tryOpenForUnion(opener);
        return;
    }
    const std::string openZone = windows.getZoomZoneId();
    if (openZone != zoomZoneId_) {
        windows.setHintExecutor(openZone, std::make_shared<FieldCloseModalForHintNotBoss>());
        windows.executeHint(openZone);
        return;
    }
    for (const std::string& dependency : dependencies_) {
        std::shared_ptr<ToolItem> tool = tools->getToolItemByID(dependency);
        // With dependencies a, b and c and only a used, b is handed over and c waits for a later
        // hint. A tool the service does not find counts as not used.
        if (tool && tool->wasUsed()) continue;
        windows.setHintExecutor(openZone, std::make_shared<FieldInitializerApplyTool>(dependency));
        windows.executeHint(openZone);
        return;
    }
    DescriptorAction produced(0, TypeAction::NONE, {}, {}, {}, {}, toolNodeName_, nullptr);
    windows.setHintExecutor(openZone,
                            std::make_shared<FieldInitializerGetTool>(openZone, windows.getType(), std::move(produced)));
    windows.executeHint(openZone);
    // Replaces the take-tool executor only after it has run; set earlier, this one would have been
    // executed above instead.
    windows.setHintExecutor(openZone, std::make_shared<FieldCloseModalForHintNotBoss>());
}
