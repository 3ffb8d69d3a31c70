/*
 * Checks that the tool can be applied, offers it through the inventory bar, then checks again to
 * learn whether the offer used it up.
 */
#include "hints/executors/FieldInitializerApplyTool.h"

#include "app/ServiceProvider.h"
#include "engine/app/Log.h"
#include "hints/HintCooldown.h"
#include "inventory/ListTools.h"
#include "location/RegistryComponent.h"

void FieldInitializerApplyTool::executeHint(engine::Node* /*windowRoot*/) {
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools();
    if (!tools || !bar) return;
    std::shared_ptr<ToolItem> tool = tools->getToolItemByID(toolId_);
    if (!tool) return;
    if (!tools->canApply(tool)) {
        engine::log("hint: the tool \"%s\" is not in the inventory; the hint applies nothing", toolId_.c_str());
        return;
    }
    bar->tryUseProgrammatically(tool);
    // The bar returns no result, so a tool that has stopped being applicable is the sign that it
    // was used.
    if (!tools->canApply(tool)) HintCooldown::start();
}
