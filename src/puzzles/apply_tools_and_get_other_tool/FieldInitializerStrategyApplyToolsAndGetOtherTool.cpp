/*
 * Rebuilds an open puzzle window from the save store, so that what it shows and accepts follows
 * the saved keys. A rebuild drops the old tool slot, sets the nodes of every step, registers a
 * slot for the first pending step and binds the tool buttons again. It runs when the window opens
 * and when a step's animation ends.
 */
#include "puzzles/apply_tools_and_get_other_tool/FieldInitializerStrategyApplyToolsAndGetOtherTool.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "inventory/ListTools.h"
#include "inventory/ListenerListTools.h"
#include "location/RegistryComponent.h"
#include "puzzles/steps/DataHolder.h"

namespace {

bool flag(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(key);
}

}  // namespace

FieldInitializerStrategyApplyToolsAndGetOtherTool::FieldInitializerStrategyApplyToolsAndGetOtherTool(
    std::string zoneId, std::map<std::string, std::string> toolButtons, Steps steps,
    std::vector<std::string> closedAfterPass, std::vector<std::string> openAfterPass)
    : zoneId_(std::move(zoneId)),
      toolButtons_(std::move(toolButtons)),
      steps_(std::move(steps)),
      closedAfterPass_(std::move(closedAfterPass)),
      openAfterPass_(std::move(openAfterPass)) {}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::onInit(engine::Node* root) {
    root_.reset();
    if (root) root_ = root->shared_from_this();
    recalculateState(root);
}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::onDestroy(engine::Node* /*root*/) {
    releaseListener();
    root_.reset();
}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // An animation may end after the window was closed or opened on other content. Only an end for
    // the content still held rebuilds, so a late one cannot register a slot for a closed window.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::releaseListener() {
    if (!listener_) return;
    if (std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools())
        bar->removeListener(listener_);
    listener_.reset();
}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::recalculateState(engine::Node* root) {
    // The old slot goes first, because the lookup below overwrites listener_ without unregistering
    // what it held.
    releaseListener();
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> current =
        getCurrentDependecyAndHideOther(root);
    initStateBtn(current, root);
}

std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>
FieldInitializerStrategyApplyToolsAndGetOtherTool::getCurrentDependecyAndHideOther(engine::Node* root) {
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> current;
    engine::Node* layer = DataHolder::Instance().getLocationLayer();
    // The loop goes on after the current step is found, since the later steps' nodes need setting
    // too. With the first of three steps done, the first shows its finished look, the second
    // becomes current, and the second and third show their pending look. Where steps name the same
    // node, the later one decides, so the sorted order matters.
    for (const auto& step : steps_) {
        const bool pending = !flag(step->depId);
        if (pending && !current) current = step;
        for (engine::Node* place : {root, layer}) {
            if (!place) continue;
            Utility::setVisibility(step->closedItemsAfterAction, place, pending);
            Utility::setVisibility(step->visibleNowItems, place, !pending);
        }
    }
    if (current && root) {
        std::weak_ptr<IListenerAnimation> self = weak_from_this();
        listener_ = std::make_shared<ListenerListTools>(root, self, current);
        RegistryComponent::Instance().addListenerToListTools(listener_);
    }
    return current;
}

void FieldInitializerStrategyApplyToolsAndGetOtherTool::initStateBtn(
    const std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>& current, engine::Node* root) {
    const bool pending = current != nullptr;
    for (const auto& [path, toolId] : toolButtons_) {
        engine::Node* node = Utility::tryGetNodeFromName(path, root);
        if (!node) continue;
        if (auto* button = dynamic_cast<engine::Button*>(node)) button->setTitleText("");
        // This only hides: a button whose tool is not taken keeps the visibility the steps gave
        // it, which is why the buttons come after the steps.
        if (flag(toolId)) node->setVisible(false);
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (!widget) continue;
        // The handler works on copies and needs nothing of this object when the tap comes. Its
        // copy of pending is fixed at binding, so finishing the last step enables the button only
        // through the rebuild that binds it anew.
        widget->addTouchEventListener(
            [pending, toolId = toolId, closed = closedAfterPass_, open = openAfterPass_](
                engine::Widget* sender, engine::Widget::TouchEventType type) {
                if (type != engine::Widget::TouchEventType::ENDED || pending) return;
                sender->setVisible(false);
                ServiceProvider& services = ServiceProvider::getInstance();
                if (std::shared_ptr<ToolService> tools = services.getToolService()) tools->onFound(toolId);
                // The tool's key has two readers: the next rebuild, which hides the button, and
                // the strategy's visit setup, which needs it to repeat the room change below.
                if (std::shared_ptr<DBService> db = services.getDbService())
                    db->setBooleanByKey(toolId, true);
                if (engine::Node* layer = DataHolder::Instance().getLocationLayer()) {
                    Utility::setVisibility(open, layer, true);
                    Utility::setVisibility(closed, layer, false);
                }
            });
    }
}
