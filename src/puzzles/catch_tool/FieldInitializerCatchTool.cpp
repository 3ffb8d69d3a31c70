/*
 * Wires the button of a close-up so that one tap hands its tool to the tool service. onInit looks
 * for the button among the direct children of the window root, hides it when the zone's flag is
 * already set, and binds a touch handler. The flag, kept through ToolStepSlot, links the visits:
 * the handler sets it and a later onInit reads it.
 */
#include "puzzles/catch_tool/FieldInitializerCatchTool.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "puzzles/steps/ToolStepSlot.h"

FieldInitializerCatchTool::FieldInitializerCatchTool(std::string zoneId, std::string toolId,
                                                     std::string buttonName, std::vector<std::string> roomNodes,
                                                     engine::Node* layer)
    : zoneId_(std::move(zoneId)),
      toolId_(std::move(toolId)),
      buttonName_(std::move(buttonName)),
      roomNodes_(std::move(roomNodes)) {
    // The layer must already be owned by a shared_ptr, or shared_from_this throws. A null layer
    // leaves layer_ empty, and the tap then skips the room.
    if (layer) layer_ = layer->shared_from_this();
}

void FieldInitializerCatchTool::onInit(engine::Node* root) {
    engine::Node* node = root ? root->getChildByName(buttonName_) : nullptr;
    if (!node) {
        // The content always has the button (the checker says so); a window without it just shows.
        engine::log("zone %s: its close-up has no button \"%s\"", zoneId_.c_str(), buttonName_.c_str());
        return;
    }
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setTitleText("");
    if (ToolStepSlot::flag(zoneId_)) node->setVisible(false);
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    // The handler captures copies and a weak layer rather than this, so it does not depend on the
    // initializer still being alive.
    widget->addTouchEventListener([zoneId = zoneId_, toolId = toolId_, roomNodes = roomNodes_, layer = layer_](
                                      engine::Widget* sender, engine::Widget::TouchEventType type) {
        // A second tap can arrive before the hidden button stops taking touches: the tool is caught once.
        if (type != engine::Widget::TouchEventType::ENDED || ToolStepSlot::flag(zoneId)) return;
        sender->setVisible(false);
        if (std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService())
            tools->onFound(toolId);
        ToolStepSlot::setFlag(zoneId);
        if (std::shared_ptr<engine::Node> room = layer.lock()) Utility::setVisibility(roomNodes, room.get(), false);
    });
}
