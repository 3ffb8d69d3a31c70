/*
 * Joins one searched-for object's room node, hit button and panel silhouette. init() makes the
 * button and the silhouette, and until it has succeeded no tap can count. A finished touch then
 * runs through onTap(), which spends findable_, into hide(), which takes the nodes off the scene,
 * sends the silhouette away and tells the listeners. A find needs both findable_ and the
 * silhouette's own active state, so an object still waiting for a panel cell ignores taps.
 */
#include "hidden_object/SearchObject.h"

#include "app/TouchEventManager.h"
#include "app/Utility.h"
#include "engine/app/Log.h"
#include "engine/ui/Button.h"
#include "hidden_object/IDescriberGrid.h"
#include "hidden_object/IListenerSearchObject.h"

SearchObject::SearchObject(const HiddenObjectDesc& desc) : desc_(desc) {}

// Looked up by name among the button's siblings on each call, so no pointer to the node is stored;
// null until init() has made the button.
engine::Node* SearchObject::objectNode() const {
    engine::Node* parent = hitButton_ ? hitButton_->getParent() : nullptr;
    return parent ? parent->getChildByName(desc_.name) : nullptr;
}

bool SearchObject::init(engine::Node* roomNode, engine::Node* panel, std::shared_ptr<IDescriberGrid> grid,
                        int type) {
    engine::Node* node = roomNode ? roomNode->getChildByName(desc_.name) : nullptr;
    if (!node) {
        engine::log("hidden-object search: the room has no node \"%s\"; that object cannot be found",
                    desc_.name.c_str());
        return false;
    }
    std::shared_ptr<engine::Button> button = engine::Button::create(kHitImage, kHitImage);
    button->ignoreContentAdaptWithSize(false);
    button->setOpacity(kHitOpacity);
    roomNode->addChild(button, kHitZOrder);
    // The button and the object's node are both children of the room, so size, anchor, position,
    // scale and rotation carry over without conversion.
    button->setContentSize(node->getContentSize());
    button->setAnchorPoint(node->getAnchorPoint());
    button->setPosition(node->getPosition());
    button->setScaleX(node->getScaleX());
    button->setScaleY(node->getScaleY());
    button->setRotation(node->getRotation());
    button->setVisible(true);
    button->setSwallowTouches(false);
    button->setTitleText("");
    // Named after its object, so that what a player can still tap shows in the node tree.
    button->setName(desc_.name + kHitSuffix);
    hitButton_ = button.get();

    equalSprite_ = std::make_shared<CInterfaceEqualSprite>(panel, SpriteRepresentation{desc_.pathToSilhuette, ""});
    equalSprite_->attachDescriber(grid);
    equalSprite_->setActive(false);
    equalSprite_->init(type);
    findable_ = true;

    // Captured weakly because the button belongs to the room and may outlast this object; a tap
    // after that does nothing.
    std::weak_ptr<SearchObject> self = weak_from_this();
    button->addTouchEventListener([self](engine::Widget*, engine::Widget::TouchEventType touch) {
        if (touch != engine::Widget::TouchEventType::ENDED) return;
        if (std::shared_ptr<SearchObject> object = self.lock()) object->onTap();
    });
    equalSprite_->initRestart();
    return true;
}

void SearchObject::onTap() {
    if (!equalSprite_ || !equalSprite_->isActive() || !findable_) return;
    // Cleared before the listeners hear of the find, so isActive() already reads false in their
    // onHide() and a second tap stops at the check above.
    findable_ = false;
    if (engine::Node* node = objectNode()) node->setVisible(false);
    hide();
}

bool SearchObject::isActive() const {
    return equalSprite_ && equalSprite_->isActive() && findable_;
}

void SearchObject::hide() {
    // Tests the silhouette only, as onTap() has already cleared findable_ by the time it calls
    // this.
    if (!equalSprite_ || !equalSprite_->isActive()) return;
    // The room behind must not take the same gesture for a tap of its own.
    TouchEventManager::getInstance().addEvent(TouchEventManager::TouchEvent::None);
    if (hitButton_) hitButton_->setVisible(false);
    if (engine::Node* node = objectNode()) node->setVisible(false);
    equalSprite_->clickOnSceneEqual();
    notifyHide();
}

void SearchObject::hideifNotNull() {
    // No button means init() has not succeeded, so there is nothing to hide. Unlike hide(), this
    // path tells no listener.
    if (!hitButton_) return;
    hitButton_->setVisible(false);
    findable_ = false;
    if (equalSprite_) equalSprite_->hideWithoutAnimation();
    if (engine::Node* node = objectNode()) node->setVisible(false);
}

void SearchObject::onAppear(const std::string& /*name*/) {
    findable_ = true;
}

void SearchObject::addListener(std::shared_ptr<IListenerSearchObject> listener) {
    listeners_.push_back(listener);
}

void SearchObject::notifyHide() {
    // A local copy, so the reference handed to the listeners stays valid through the whole round.
    const std::string name = desc_.name;
    Utility::safeIterateOverVectorWeakPtr(
        listeners_, [&](const std::shared_ptr<IListenerSearchObject>& l) { l->onHide(name); });
}

void SearchObject::notifyTouch() {
    // Read once, so that listeners in the same round get the same answer even if one of them
    // changes the state.
    const bool findable = findable_;
    Utility::safeIterateOverVectorWeakPtr(
        listeners_, [&](const std::shared_ptr<IListenerSearchObject>& l) { l->onTouch(findable); });
}
