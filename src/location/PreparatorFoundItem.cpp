#include "location/PreparatorFoundItem.h"

#include "app/ServiceProvider.h"
#include "engine/ui/Widget.h"

PreparatorFoundItem::PreparatorFoundItem(std::string&& toolId) : toolId_(std::move(toolId)) {}

void PreparatorFoundItem::prepare(engine::Node* node) {
    node_ = node;
    if (!node) return;
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (tools && tools->wasFound(toolId_)) {
        node->setVisible(false);
        return;
    }
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;  // nothing to tap: the object just lies there
    // An object that gives a tool must take taps, whatever its layout says.
    widget->setTouchEnabled(true);
    // A drag or a pinch that starts on it moves the room instead.
    widget->setReleaseTouchOnDrag(true);
    std::string toolId = toolId_;
    widget->addTouchEventListener([toolId](engine::Widget* sender, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (std::shared_ptr<ToolService> service = ServiceProvider::getInstance().getToolService())
            service->onFound(toolId);
        sender->setVisible(false);
    });
}
