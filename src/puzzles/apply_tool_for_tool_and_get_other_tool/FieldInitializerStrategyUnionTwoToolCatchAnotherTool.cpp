/*
 * Runs the exchange close-up. recalculateState asks the slot for the pending step; when there is
 * none, it hides what the steps showed and offers the new tool's node. A tap on that node and the
 * closing of the window both end in payOut, which the new tool's flag limits to one exchange. The
 * flag is also what hides the node at later openings.
 */
#include "puzzles/apply_tool_for_tool_and_get_other_tool/FieldInitializerStrategyUnionTwoToolCatchAnotherTool.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

FieldInitializerStrategyUnionTwoToolCatchAnotherTool::FieldInitializerStrategyUnionTwoToolCatchAnotherTool(
    std::string zoneId, std::string toolIdForFind, std::string toolNodeName, std::string toolIdOnZoomZone,
    ToolStepSlot::Steps steps)
    : zoneId_(std::move(zoneId)),
      toolIdForFind_(std::move(toolIdForFind)),
      toolNodeName_(std::move(toolNodeName)),
      toolIdOnZoomZone_(std::move(toolIdOnZoomZone)),
      steps_(std::move(steps)) {}

void FieldInitializerStrategyUnionTwoToolCatchAnotherTool::onInit(engine::Node* root) {
    root_.reset();
    if (root) root_ = root->shared_from_this();
    recalculateState(root);
}

void FieldInitializerStrategyUnionTwoToolCatchAnotherTool::onDestroy(engine::Node* /*root*/) {
    // The steps' flags are asked here, not the slot, so an unfinished exchange closes without
    // handing anything out.
    if (!anyStepPending()) payOut();
    slot_.release();
    root_.reset();
}

void FieldInitializerStrategyUnionTwoToolCatchAnotherTool::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // Ignores an end reported for a node other than the current window's root, or after that root
    // is gone.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

bool FieldInitializerStrategyUnionTwoToolCatchAnotherTool::anyStepPending() const {
    for (const auto& step : steps_)
        if (!ToolStepSlot::isDone(step)) return true;
    return false;
}

void FieldInitializerStrategyUnionTwoToolCatchAnotherTool::payOut() const {
    if (ToolStepSlot::flag(toolIdForFind_)) return;
    // Set before the tool service is called, so a payOut reached again from inside those calls
    // stops at the check above.
    ToolStepSlot::setFlag(toolIdForFind_);
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (!tools) return;
    tools->onFound(toolIdForFind_);
    if (std::shared_ptr<ToolItem> used = tools->getToolItemByID(toolIdOnZoomZone_)) tools->tryApply(used);
}

void FieldInitializerStrategyUnionTwoToolCatchAnotherTool::recalculateState(engine::Node* root) {
    const bool pending = slot_.findCurrentStep(steps_, root, nullptr, weak_from_this()) != nullptr;
    engine::Node* node = Utility::tryGetNodeFromName(toolNodeName_, root);
    if (!pending) {
        for (const auto& step : steps_) Utility::setVisibility(step->visibleNowItems, root, false);
        if (node) node->setVisible(true);
    }
    if (!node) return;
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setTitleText("");
    // Has to follow the setVisible(true) above: with the steps done and the tool already handed
    // out, the node must end up hidden.
    if (ToolStepSlot::flag(toolIdForFind_)) node->setVisible(false);
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    std::weak_ptr<FieldInitializerStrategyUnionTwoToolCatchAnotherTool> self = weak_from_this();
    // pending is copied, so the listener keeps the answer of this recalculation and ignores taps
    // if a step was pending then. The weak self keeps the button from holding the initializer
    // alive.
    widget->addTouchEventListener([pending, self](engine::Widget* sender, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED || pending) return;
        sender->setVisible(false);
        if (auto initializer = self.lock()) initializer->payOut();
    });
}
