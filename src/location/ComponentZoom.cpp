/*
 * Drives a two-state zoom button. init() finds and wires the button, and onPress() asks the
 * session to zoom or unzoom, then redraws. The session decides: zoomed_ changes when it agrees,
 * and the textures follow zoomed_.
 */
#include "location/ComponentZoom.h"

#include "engine/ui/Button.h"

ComponentZoom::ComponentZoom(std::shared_ptr<IGameSession> session) : session_(session) {}

void ComponentZoom::init(engine::Node* root) {
    button_ = root ? dynamic_cast<engine::Button*>(root->getChildByName(kButtonName)) : nullptr;
    if (!button_) return;
    button_->setLocalZOrder(kZOrder);
    zoomed_ = false;
    updateTextures();
    button_->setTitleText("");
    // The component must be shared-owned before init(), or this pointer is empty and presses do
    // nothing. Being weak, it does not let the button keep the component alive.
    std::weak_ptr<ComponentZoom> self = weak_from_this();
    button_->addTouchEventListener([self](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (std::shared_ptr<ComponentZoom> component = self.lock()) component->onPress();
    });
}

void ComponentZoom::activate() {
    if (button_) button_->setVisible(true);
}

void ComponentZoom::deActivate() {
    if (button_) button_->setVisible(false);
}

void ComponentZoom::updateTextures() {
    if (!button_) return;
    if (zoomed_)
        button_->loadTextures(kUnZoomNormal, kUnZoomPressed);
    else
        button_->loadTextures(kZoomNormal, kZoomPressed);
}

void ComponentZoom::onPress() {
    std::shared_ptr<IGameSession> session = session_.lock();
    if (!session) return;
    if (zoomed_) {
        // If the session refuses, zoomed_ stays true and the unzoom pictures are loaded again.
        if (session->tryUnZoom()) zoomed_ = false;
    } else {
        if (session->tryZoom()) zoomed_ = true;
    }
    updateTextures();
}
