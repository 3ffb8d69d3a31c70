/*
 * Turns a menu button into a music toggle: a finished tap flips the stored switch through
 * BtnMusicHelper, and the images are then chosen from that switch again, so no copy of the state
 * is kept here.
 */
#include "scenes/BtnMusic.h"

#include "engine/ui/Button.h"
#include "scenes/BtnMusicHelper.h"

void BtnMusic::init(engine::Node* root) {
    button_ = root ? dynamic_cast<engine::Button*>(root->getChildByName(kButtonName)) : nullptr;
    if (!button_) return;
    loadTextureBtn();
    // Unless a shared_ptr owns this object, the weak pointer is empty and taps do nothing.
    std::weak_ptr<BtnMusic> weak = weak_from_this();
    button_->addTouchEventListener([weak](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (auto self = weak.lock()) self->onClickBtn();
    });
}

void BtnMusic::loadTextureBtn() {
    if (!button_) return;
    const bool on = BtnMusicHelper::isAcceptMusic();
    button_->loadTextureNormal(on ? kTextureOn : kTextureOff);
    button_->loadTexturePressed(on ? kTextureOff : kTextureOn);
}

void BtnMusic::onClickBtn() {
    BtnMusicHelper::setEnableMusic(!BtnMusicHelper::isAcceptMusic());
    loadTextureBtn();
}
