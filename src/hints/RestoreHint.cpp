/*
 * Ties a button, a text and a progress bar to the remaining seconds kept in TimeSaverHelper. init
 * comes first, since it finds the nodes and binds the press. From then on each tick lowers the
 * seconds and redraws, while a press reads the same number to choose between the installed command
 * and the offer window. The node pointers are raw and not owned, so the HUD nodes must live as
 * long as ticks and presses arrive.
 */
#include "hints/RestoreHint.h"

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hints/FieldInitializatorStrategyAskMainScene.h"
#include "hints/TimeSaverHelper.h"
#include "windows/ICommand.h"
#include "windows/ModalAsk.h"

namespace {
constexpr float kFullBar = 100.f;
}  // namespace

void RestoreHint::init(engine::Node* root) {
    offer_ = std::make_shared<ModalAsk>(FieldInitializatorStrategyAskMainScene::kLayout,
                                        FieldInitializatorStrategyAskMainScene::kCloseButton);
    // The initializer gets a weak pointer to the window it is attached to, so it does not keep
    // that window alive.
    offer_->setFieldInitializerByTag(
        std::make_shared<FieldInitializatorStrategyAskMainScene>(std::weak_ptr<ModalAsk>(offer_)),
        FieldInitializatorStrategyAskMainScene::kTag);
    offer_->setCurrentLayer(root ? root->getParent() : nullptr);

    text_ = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(kTextPath, root));
    button_ = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName(kButtonPath, root));
    progress_ = dynamic_cast<engine::LoadingBar*>(Utility::tryGetNodeFromName(kProgressPath, root));
    if (text_) text_->setString(Translator::Instance().t(kHintTitle));
    if (button_) {
        // Replaces the callback the HUD's button item installed: the press goes through the restorer.
        std::weak_ptr<RestoreHint> self = weak_from_this();
        // The listener holds the weak pointer, so the button does not keep this object alive and a
        // press after its destruction does nothing.
        button_->addTouchEventListener([self](engine::Widget*, engine::Widget::TouchEventType type) {
            // A touch reports several phases; acting on the end alone makes one tap count once.
            if (type != engine::Widget::TouchEventType::ENDED) return;
            if (std::shared_ptr<RestoreHint> restorer = self.lock()) restorer->onPress();
        });
    }
    updateLoadingBar();
}

void RestoreHint::onPress() {
    if (TimeSaverHelper::Instance().getRestTime() >= 1) {
        if (offer_) offer_->tryOpenAnywhere();
        return;
    }
    // Held for the call: the command may install another one.
    if (std::shared_ptr<ICommand> command = command_) command->execute();
}

engine::Vec2 RestoreHint::getPosition() const {
    return button_ ? button_->getPosition() : engine::Vec2{};
}

void RestoreHint::onTick(float /*seconds*/) {
    TimeSaverHelper& saver = TimeSaverHelper::Instance();
    const int32_t rest = saver.getRestTime();
    if (rest < 1) {
        saver.setRestTime(0);
    } else {
        // The cap is applied before the subtraction: 500 becomes 119, 120 becomes 119, and 1
        // becomes 0, which makes the hint available.
        saver.setRestTime((rest > kCooldownSeconds ? kCooldownSeconds : rest) - 1);
    }
    updateLoadingBar();
}

void RestoreHint::updateLoadingBar() {
    if (!progress_) return;
    const int32_t rest = TimeSaverHelper::Instance().getRestTime();
    if (text_) text_->setString(rest <= 0 ? Translator::Instance().t(kHintTitle) : getRestTimeAsString(rest));
    const double left = rest <= 0 ? 0.0 : static_cast<double>(rest);
    // left is a double, so the division keeps its fraction: with 30 seconds left, (120 - 30) / 120
    // * 100 gives 75.
    progress_->setPercent(static_cast<float>((kCooldownSeconds - left) / kCooldownSeconds * kFullBar));
}

std::string RestoreHint::getRestTimeAsString(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    // Below 600 seconds the minutes have one digit and need the leading zero: 599 gives "09:59",
    // 600 gives "10:00". A negative count would not format properly; updateLoadingBar passes only
    // positive ones.
    std::string text = (seconds < 600 ? "0" : "") + std::to_string(minutes) + ":";
    text += (rest < 10 ? "0" : "") + std::to_string(rest);
    return text;
}
