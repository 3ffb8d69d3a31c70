/*
 * Carries a window through building, filling, showing and tearing down. open() checks the state,
 * the policy and the layer, builds the content, then runs button bindings, initializers, animator
 * and listeners in that order. closeNow() tells the policy, the listeners and the initializers
 * before it starts the animator, and onEndAnimationClose() detaches the content. The state flags
 * decide how a request made in the midst of this is answered. setCurrentLayer() has to come before
 * the first opening, because open() refuses without a live layer.
 */
#include "windows/BaseModal.h"

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/app/Log.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "windows/BasePolicyOpeningWindow.h"
#include "windows/CacheWindow.h"
#include "windows/CommonAnimator.h"
#include "windows/NewCommandCloseWindow.h"

std::recursive_mutex BaseModal::m_isOpenMutex;

namespace {

// Marks a window as opening or closing for the length of a scope, whichever way the scope is left.
class BusyScope {
public:
    // The flag goes back to false, not to its earlier value. That is enough because scopes on one
    // flag do not nest: open() refuses while opened is set, and tryClose() refuses once it is
    // cleared.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

// The node must already be owned by a shared pointer, as shared_from_this() requires. A null node
// gives an empty reference, which open() later reports as a missing layer.
std::weak_ptr<engine::Node> watch(engine::Node* node) {
    if (!node) return {};
    return node->shared_from_this();
}

}  // namespace

// In the initializer list policy and layoutPath name the parameters, which hide the members of the
// same name.
BaseModal::BaseModal(std::string layoutPath, std::shared_ptr<IPolicyOpeningModalWindow> policy)
    : policy(policy ? std::move(policy) : std::make_shared<BasePolicyOpeningWindow>()),
      layoutPath(std::move(layoutPath)),
      animator(std::make_shared<CommonAnimator>()) {}

BaseModal::~BaseModal() = default;

bool BaseModal::tryOpen() {
    return open(false);
}

bool BaseModal::tryOpenAnywhere() {
    return open(true);
}

bool BaseModal::open(bool anywhere) {
    std::lock_guard<std::recursive_mutex> lock(m_isOpenMutex);
    // Both flags are needed: closeNow() clears opened at its start, so during a closing only
    // closing still turns an opening away.
    if (opened || closing) return false;
    if (anywhere ? !policy->canOpenWindowWhenAnywhere() : !policy->canOpenWindow()) return false;

    std::shared_ptr<engine::Node> layer = currentLayer.lock();
    if (!layer) {
        engine::log("window %s: no layer to open in", layoutPath.c_str());
        return false;
    }

    // A hide animation still running belongs to the previous opening: its content goes now.
    if (awaitingCloseEnd) onEndAnimationClose();

    // Built before the window counts as open, so that a layout that cannot be built changes nothing: the
    // window stays closed rather than claim the screen with no way to close it.
    engine::ContentError error;
    std::shared_ptr<engine::Node> content = engine::LayoutReader::createNode(layoutPath, &error);
    if (!content) {
        engine::log("window: %s", error.toString().c_str());
        return false;
    }

    BusyScope busy(opening);
    opened = true;
    policy->onOpenWindow();
    // Comes after onOpenWindow(), since it is the policy that may have set the open flag; a policy
    // that leaves it clear does not get its window recorded here.
    if (CacheWindow::Instance().isOpen()) CacheWindow::Instance().setOpenWindow(getCurrentPtr());

    if (anywhere) content->setLocalZOrder(kZOrderAnywhere);
    layer->addChild(content, content->getLocalZOrder());
    // Set before the bindings and initializers run, so that getContentNode() and
    // tryGetNodeFromName() already answer from inside them.
    contentNode = content;
    if (swallowTouches) makeContentSwallowTouches(content.get());

    // Snapshots: an initializer added or replaced while these run has already been initialised at once.
    const std::map<std::string, ButtonData> bindings = buttons;
    // Bindings come first, so an initializer finds the buttons already titled and can still change
    // them.
    for (const auto& [path, data] : bindings) applyButton(content.get(), path, data);
    const std::vector<std::shared_ptr<IFIeildInitializer>> forAll = initializersForAll;
    for (const auto& initializer : forAll) initializer->onInit(content.get());
    const std::map<std::string, std::shared_ptr<IFIeildInitializer>> byTag = initializersByTag;
    for (const auto& entry : byTag) entry.second->onInit(content.get());

    animator->animateOpenModal(content.get(), AnimationModalAddData(), getCurrentPtr());
    Utility::safeIterateOverVectorWeakPtr(listeners,
                                          [](const std::shared_ptr<IModalOpenListener>& l) { l->onOpen(); });

    // If an initializer calls tryClose() in onInit(), that call only sets closeRequested and
    // returns true; the remaining initializers, the animator and the onOpen() listeners still run,
    // and the window closes here.
    if (closeRequested) {
        // Cleared before closing, or the next opening would close itself as well.
        closeRequested = false;
        closeNow();
    }
    return true;
}

bool BaseModal::tryClose() {
    std::lock_guard<std::recursive_mutex> lock(m_isOpenMutex);
    if (!opened) return false;
    if (opening) {
        closeRequested = true;
        return true;
    }
    closeNow();
    return true;
}

void BaseModal::closeNow() {
    BusyScope busy(closing);
    // Cleared before any outside code runs, so a tryClose() from a listener or initializer returns
    // false instead of closing a second time.
    opened = false;
    policy->onCloseWindow();

    // This shared pointer keeps the content alive to the end of the function, even if it is
    // detached meanwhile. It is null when the scene has gone, so onDestroy() and the animator must
    // accept null.
    std::shared_ptr<engine::Node> content = contentNode.lock();
    Utility::safeIterateOverVectorWeakPtr(listeners,
                                          [](const std::shared_ptr<IModalOpenListener>& l) { l->onClose(); });
    const std::vector<std::shared_ptr<IFIeildInitializer>> forAll = initializersForAll;
    for (const auto& initializer : forAll) initializer->onDestroy(content.get());
    const std::map<std::string, std::shared_ptr<IFIeildInitializer>> byTag = initializersByTag;
    for (const auto& entry : byTag) entry.second->onDestroy(content.get());

    // Set before the animator starts: one that finishes at once calls onEndAnimationClose() inside
    // the call, and setting the flag afterwards would leave it on with nothing to wait for.
    awaitingCloseEnd = true;
    animator->animateCloseModal(content.get(), AnimationModalAddData(), getCurrentPtr());
}

void BaseModal::onEndAnimationOpen() {}

void BaseModal::onEndAnimationClose() {
    awaitingCloseEnd = false;
    if (std::shared_ptr<engine::Node> content = contentNode.lock()) content->removeFromParent(true);
    contentNode.reset();
}

void BaseModal::afterInitCall() {}

// Only a weak reference is kept, so the caller has to keep the listener alive for as long as it
// should be told.
void BaseModal::addListener(std::shared_ptr<IModalOpenListener> listener) {
    listeners.push_back(listener);
}

void BaseModal::addFieldInitializerToAll(std::shared_ptr<IFIeildInitializer> initializer) {
    if (!initializer) return;
    initializersForAll.push_back(initializer);
    if (opened) initializer->onInit(getContentNode());
}

// The tag is only the key under which the initializer can be replaced or, with null, removed.
// onInit() receives the content root, not a node of that name.
void BaseModal::setFieldInitializerByTag(std::shared_ptr<IFIeildInitializer> initializer,
                                         const std::string& tag) {
    if (!initializer) {
        initializersByTag.erase(tag);
        return;
    }
    initializersByTag[tag] = initializer;
    if (opened) initializer->onInit(getContentNode());
}

// Runs afterInitCall() at each call, also for a null layer. By then the window is fully built and
// owned, so getCurrentPtr() can be used there, unlike in a constructor.
void BaseModal::setCurrentLayer(engine::Node* layer) {
    currentLayer = watch(layer);
    afterInitCall();
}

void BaseModal::setPolicy(std::shared_ptr<IPolicyOpeningModalWindow> newPolicy) {
    if (newPolicy) policy = std::move(newPolicy);
}

void BaseModal::setAnimatorModalWindow(std::shared_ptr<ICreatorAnimationModal> newAnimator) {
    if (newAnimator) animator = std::move(newAnimator);
}

void BaseModal::setCbOnBtn(const std::string& path, ButtonData data) {
    if (opened) {
        applyButton(getContentNode(), path, data);
        return;
    }
    buttons[path] = std::move(data);
}

void BaseModal::activateCloseOnTap(const std::string& path) {
    // Weak because the window stores the command among its buttons: a shared pointer back to the
    // window would form a cycle and keep both alive.
    std::weak_ptr<IModal> self = getCurrentPtr();
    setCbOnBtn(path, ButtonData{std::string(), std::make_shared<NewCommandCloseWindow>(self)});
}

engine::Node* BaseModal::tryGetNodeFromName(const std::string& path) const {
    return Utility::tryGetNodeFromName(path, getContentNode());
}

engine::Node* BaseModal::getContentNode() const {
    return contentNode.lock().get();
}

engine::Node* BaseModal::getCurrentLayer() const {
    return currentLayer.lock().get();
}

// The title needs a Button, while the command works on any Widget, so a plain touchable widget can
// be bound too.
void BaseModal::applyButton(engine::Node* root, const std::string& path, const ButtonData& data) const {
    engine::Node* node = Utility::tryGetNodeFromName(path, root);
    if (!node) return;
    if (auto* button = dynamic_cast<engine::Button*>(node))
        button->setTitleText(Translator::Instance().t(data.title));
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    // Captured by value, so the listener keeps the command alive whatever happens to the binding
    // it came from.
    std::shared_ptr<ICommand> command = data.command;
    widget->addTouchEventListener([command](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED && command) command->execute();
    });
}

void BaseModal::makeContentSwallowTouches(engine::Node* root) const {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Watched rather than owned, so that the listener does not keep the content alive.
    std::weak_ptr<engine::Node> watched = root->shared_from_this();
    listener->onTouchBegan = [watched](engine::Touch* touch) {
        std::shared_ptr<engine::Node> node = watched.lock();
        // Returning true claims the touch, and swallowing then stops it from going further; a
        // touch outside the box returns false and passes on.
        return node && node->getWorldBoundingBox().containsPoint(touch->getLocation());
    };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, root);
}
