/*
 * Runs a keypad window in two phases: while a tool step is pending it listens for that tool, and
 * once none is left it binds the keys so that a code can be typed. recalculateState chooses the
 * phase, at onInit and again when onEnd reports the end for the current window. A key press then
 * goes to press, erase or the subclass's onEnter, which work on the typed text held here. Step
 * flags, the expected code and the solved flag live in the save store.
 */
#include "puzzles/type_text_and_if_right_open_location/KeypadFieldInitializer.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "inventory/ListTools.h"
#include "inventory/ListenerListTools.h"
#include "location/RegistryComponent.h"
#include "puzzles/ZoneContentReferences.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "sound/ISoundService.h"
#include "windows/IModal.h"

namespace {

bool flag(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(key);
}

}  // namespace

// Fills data as it goes, so after a false return it may be partly filled and must not be used.
bool KeypadData::read(const rapidxml::xml_node<>* node, const std::string& zoneId, KeypadData& data) {
    data.zoneId = zoneId;
    bool complete = requireContentAttribute(node, "text_like_generated_text_key", data.codeKey);
    if (!node) return false;
    complete = requireContentAttribute(node, "sound_touch", data.soundTouch) && complete;
    if (!complete) return false;
    // typedCodeIsRight looks the code up under this key, so a keypad without one could not be
    // solved by typing.
    if (data.codeKey.empty()) {
        reportContentError(node, "\"text_like_generated_text_key\" is empty: the keypad needs the save key of its code");
        return false;
    }
    data.steps = LoaderDependenciesHelper::getDependenciesFromNode(node);
    noteWindowNode(node, KeypadFieldInitializer::kLabelName);
    // The bounds match the typing: press stops at kMaxTypedCharacters, so a longer code could not
    // be entered, and typedCodeIsRight refuses an empty one.
    noteCodeRead(node, data.codeKey, 1, static_cast<int>(KeypadFieldInitializer::kMaxTypedCharacters));
    return true;
}

KeypadFieldInitializer::KeypadFieldInitializer(KeypadData data, engine::Node* layer,
                                               const std::shared_ptr<IModal>& window)
    : data_(std::move(data)), window_(window) {
    // shared_from_this requires that the layer is already owned by a shared pointer.
    if (layer) layer_ = layer->shared_from_this();
}

void KeypadFieldInitializer::onInit(engine::Node* root) {
    root_.reset();
    label_.reset();
    // Each onInit starts with an empty text; a later recalculation within the same window leaves
    // the text alone.
    typed_.clear();
    if (root) root_ = root->shared_from_this();
    recalculateState(root);
}

void KeypadFieldInitializer::onDestroy(engine::Node* /*root*/) {
    releaseListener();
    root_.reset();
    label_.reset();
}

void KeypadFieldInitializer::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // An end that arrives after onDestroy, or for content that has since been replaced, is
    // ignored; otherwise a listener would be registered for a window no longer in use.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

void KeypadFieldInitializer::recalculateState(engine::Node* root) {
    releaseListener();
    if (!currentStepAndShowSteps(root)) initStateWhenEnterTextPossible(root);
}

void KeypadFieldInitializer::releaseListener() {
    if (!listener_) return;
    if (std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools()) bar->removeListener(listener_);
    listener_.reset();
}

std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> KeypadFieldInitializer::currentStepAndShowSteps(
    engine::Node* root) {
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> current;
    for (const auto& step : data_.steps) {
        const bool pending = !flag(step->depId);
        if (pending && !current) current = step;
        // With a null root the walk still finds the current step, but shows nothing and registers
        // no listener.
        if (!root) continue;
        Utility::setVisibility(step->closedItemsAfterAction, root, pending);
        Utility::setVisibility(step->visibleNowItems, root, !pending);
    }
    if (current && root) {
        // Weak, because this object owns the listener: a shared pointer back to it would keep both
        // alive.
        std::weak_ptr<IListenerAnimation> self = weak_from_this();
        listener_ = std::make_shared<ListenerListTools>(root, self, current);
        RegistryComponent::Instance().addListenerToListTools(listener_);
    }
    return current;
}

void KeypadFieldInitializer::initStateWhenEnterTextPossible(engine::Node* root) {
    if (!root) return;
    label_.reset();
    if (engine::Node* label = root->getChildByName(kLabelName)) label_ = label->shared_from_this();
    std::weak_ptr<KeypadFieldInitializer> self = weak_from_this();
    std::weak_ptr<engine::Node> content = root->shared_from_this();
    // Binds one key by node name. A name that is not in the window, or is not a Widget, is
    // skipped, so a layout may leave keys out.
    const auto bind = [&](const char* name, std::function<void(KeypadFieldInitializer&, engine::Node*)> onPress) {
        auto* key = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(name, root));
        if (!key) return;
        // The widget stores this callback and sits inside the content, so a shared pointer to the
        // content here would keep the window's nodes alive.
        key->addTouchEventListener([self, content, onPress](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            std::shared_ptr<KeypadFieldInitializer> keypad = self.lock();
            std::shared_ptr<engine::Node> window = content.lock();
            // The last comparison also stops a press from old content after the keypad was
            // initialised with another window.
            if (!keypad || !window || keypad->root_.lock() != window) return;  // a window closed since
            keypad->playTouchSound();
            onPress(*keypad, window.get());
        });
    };
    for (const auto& [name, character] : keys()) {
        // The callback outlives this loop, so it takes its own copy of the character.
        const char typed = character;
        bind(name, [typed](KeypadFieldInitializer& keypad, engine::Node* window) { keypad.press(typed, window); });
    }
    bind(kDeleteName, [](KeypadFieldInitializer& keypad, engine::Node*) { keypad.erase(); });
    if (hasEnter())
        bind(kEnterName, [](KeypadFieldInitializer& keypad, engine::Node* window) { keypad.onEnter(window); });
    // Brings the label in line with the typed text, replacing whatever text the layout gave it.
    showTyped();
}

void KeypadFieldInitializer::press(char character, engine::Node* root) {
    // At the limit the press is dropped whole: the label stays and onTyped does not run, though
    // the touch sound has already played.
    if (typed_.size() >= kMaxTypedCharacters) return;
    typed_ += character;
    showTyped();
    // Called after the label is updated, so a subclass that reacts to the new character finds it
    // already shown.
    onTyped(root);
}

void KeypadFieldInitializer::erase() {
    if (typed_.empty()) return;
    typed_.pop_back();
    showTyped();
}

void KeypadFieldInitializer::showTyped() const {
    if (auto* label = dynamic_cast<engine::Text*>(label_.lock().get())) label->setString(typed_);
}

void KeypadFieldInitializer::playTouchSound() const {
    if (data_.soundTouch.empty()) return;
    if (std::shared_ptr<ISoundService> sound = ServiceProvider::getInstance().getSoundService())
        sound->playEffect(data_.soundTouch);
}

bool KeypadFieldInitializer::typedCodeIsRight() const {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (!db) return false;
    const std::string code = db->getStringByKey(data_.codeKey);
    // Without the empty test, an empty stored code would equal an empty typed text, and enter
    // pressed at once would be accepted.
    return !code.empty() && code == typed_;
}

bool KeypadFieldInitializer::solved() const {
    return flag(data_.zoneId);
}

// The flag is stored under the zone id itself, the key that solved() reads; without a save store
// nothing is written and solved() stays false.
void KeypadFieldInitializer::markSolved() const {
    if (std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService())
        db->setBooleanByKey(data_.zoneId, true);
}
