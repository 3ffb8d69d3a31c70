/*
 * Turns finished touches on two arrow areas into steps of one counter and passes each new digit
 * on. onInit wires the arrows it finds under the given root, and from then on a released touch
 * runs turnUp or turnDown, which both end in notify. A listener has to be added before a turn to
 * hear of it, since earlier turns are not replayed.
 */
#include "puzzles/input_by_buttons/ButtonForInputDigit.h"

#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

ButtonForInputDigit::ButtonForInputDigit(std::string upArrow, std::string downArrow, int index)
    : upArrow_(std::move(upArrow)), downArrow_(std::move(downArrow)), index_(index) {}

void ButtonForInputDigit::onInit(engine::Node* root) {
    if (!root) return;
    bindArrow(root, upArrow_, true);
    bindArrow(root, downArrow_, false);
}

void ButtonForInputDigit::addListener(std::weak_ptr<IListenerButtonForInputDigit> listener) {
    listeners_.push_back(std::move(listener));
}

void ButtonForInputDigit::turnUp() {
    counter_ = (counter_ + 1) % kValues;
    notify();
}

void ButtonForInputDigit::turnDown() {
    // Zero is handled apart because (0 - 1) % 10 is -1 in C++. Here 0 goes to 9, and 7 to 6.
    counter_ = counter_ == 0 ? kValues - 1 : counter_ - 1;
    notify();
}

void ButtonForInputDigit::notify() {
    const int value = getValue();
    Utility::safeIterateOverVectorWeakPtr(
        listeners_, [this, value](const std::shared_ptr<IListenerButtonForInputDigit>& listener) {
            listener->onClick(index_, value);
        });
}

void ButtonForInputDigit::bindArrow(engine::Node* root, const std::string& name, bool up) {
    auto* area = dynamic_cast<engine::Widget*>(root->getChildByName(name + kTouchAreaSuffix));
    if (!area) return;
    std::weak_ptr<engine::Node> arrow;
    // The picture is optional: without it the area still turns the wheel and only the pressed look
    // is missing.
    if (engine::Node* picture = root->getChildByName(name)) arrow = picture->shared_from_this();
    std::weak_ptr<ButtonForInputDigit> self = weak_from_this();
    area->addTouchEventListener([self, arrow, up](engine::Widget*, engine::Widget::TouchEventType type) {
        const auto show = [&](bool pressed) {
            auto* button = dynamic_cast<engine::Button*>(arrow.lock().get());
            if (!button) return;
            button->loadTextureNormal(up ? (pressed ? kUpImagePressed : kUpImage)
                                         : (pressed ? kDownImagePressed : kDownImage));
        };
        switch (type) {
            case engine::Widget::TouchEventType::BEGAN:
                show(true);
                break;
            case engine::Widget::TouchEventType::CANCELED:
                show(false);
                break;
            case engine::Widget::TouchEventType::ENDED:
                // The look is restored before the turn, because the turn may complete the code and
                // close this very window.
                show(false);
                if (std::shared_ptr<ButtonForInputDigit> wheel = self.lock()) up ? wheel->turnUp() : wheel->turnDown();
                break;
            case engine::Widget::TouchEventType::MOVED:
                break;
        }
    });
}
