/*
 * Plays a card that turns over on a window widget. A tap on an open card closes it and informs the
 * listeners; a tap on a closed one only asks them, and the card stays shut until something calls
 * open(). turn() serves both directions: it rotates the widget, swaps the picture on the way and
 * blocks taps until the end. init() must have found the widget first, or turn() does nothing.
 */
#include "puzzles/find_pair_mini_game/Card.h"

#include "app/Utility.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kOrbitRadius = 1.0f;
}

Card::Card(std::string nodeName, std::string faceImage, CardType type, int index)
    : index_(index), type_(type), faceImage_(std::move(faceImage)), nodeName_(std::move(nodeName)) {}

// Returns false, with no listener attached, when the root is null or has no child widget of that
// name.
bool Card::init(engine::Node* windowRoot) {
    auto* button = dynamic_cast<engine::Widget*>(windowRoot ? windowRoot->getChildByName(nodeName_) : nullptr);
    if (!button) return false;
    widget_ = button->weak_from_this();
    std::weak_ptr<Card> weak = weak_from_this();
    button->addTouchEventListener([weak](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        std::shared_ptr<Card> card = weak.lock();
        if (!card || card->turning_) return;
        if (card->opened_) {
            // onClose goes out as the turn starts, while onOpen waits for the face change.
            card->close();
            Utility::safeIterateOverVectorWeakPtr(
                card->listeners_, [&card](const std::shared_ptr<IListenerCard>& l) { l->onClose(card); });
            return;
        }
        Utility::safeIterateOverVectorWeakPtr(
            card->listeners_, [&card](const std::shared_ptr<IListenerCard>& l) { l->onTryOpen(card); });
    });
    return true;
}

bool Card::isOnTable() const {
    std::shared_ptr<engine::Node> widget = widget_.lock();
    return widget && widget->isVisible();
}

void Card::open() {
    opened_ = true;
    turn(kHalfTurnDegrees, faceImage_, true);
}

void Card::close() {
    opened_ = false;
    turn(-kHalfTurnDegrees, kBackImage, false);
}

void Card::turn(float deltaAngle, const std::string& image, bool notifyOpen) {
    std::shared_ptr<engine::Node> widget = widget_.lock();
    if (!widget) return;
    // Set only once the widget is known to exist: without an action to run, nothing would clear
    // the flag and taps would stay blocked.
    turning_ = true;
    std::weak_ptr<Card> weak = weak_from_this();
    auto changeFace = engine::CallFunc::create([weak, image, notifyOpen] {
        std::shared_ptr<Card> card = weak.lock();
        if (!card) return;
        if (auto* button = dynamic_cast<engine::Button*>(card->getWidget())) button->loadTextures(image, image, "");
        // turning_ is still true here, so taps are ignored while listeners handle onOpen.
        if (notifyOpen)
            Utility::safeIterateOverVectorWeakPtr(
                card->listeners_, [&card](const std::shared_ptr<IListenerCard>& l) { l->onOpen(card); });
    });
    auto turned = engine::CallFunc::create([weak] {
        if (std::shared_ptr<Card> card = weak.lock()) card->turning_ = false;
    });
    // The two delays add up to kTurnSeconds, so the flag clears as the rotation ends;
    // kFaceChangeSeconds must not exceed kTurnSeconds.
    widget->runAction(engine::Spawn::create(
        engine::OrbitCamera::create(kTurnSeconds, kOrbitRadius, 0.0f, 0.0f, deltaAngle, 0.0f, 0.0f),
        engine::Sequence::create(engine::DelayTime::create(kFaceChangeSeconds), changeFace,
                                 engine::DelayTime::create(kTurnSeconds - kFaceChangeSeconds), turned)));
}
