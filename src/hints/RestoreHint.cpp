#include "hints/RestoreHint.h"

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "windows/ICommand.h"

void RestoreHint::init(engine::Node* root) {
    text_ = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(kTextPath, root));
    button_ = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName(kButtonPath, root));
    progress_ = dynamic_cast<engine::LoadingBar*>(Utility::tryGetNodeFromName(kProgressPath, root));
    if (text_) text_->setString(Translator::Instance().t(kHintTitle));
    if (!button_) return;
    // Replaces the callback the HUD's button item installed: the press goes through the restorer, which
    // is where the cooldown will decide between the hint and the reward-video offer.
    std::weak_ptr<RestoreHint> self = weak_from_this();
    button_->addTouchEventListener([self](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        std::shared_ptr<RestoreHint> restorer = self.lock();
        if (!restorer) return;
        // Held for the call: the command may install another one.
        if (std::shared_ptr<ICommand> command = restorer->command_) command->execute();
    });
}

engine::Vec2 RestoreHint::getPosition() const {
    return button_ ? button_->getPosition() : engine::Vec2{};
}

void RestoreHint::onTick(float /*seconds*/) {
    // The cooldown count-down arrives with the hint button's cooldown.
}
