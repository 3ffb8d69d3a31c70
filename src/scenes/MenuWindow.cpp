/*
 * Builds a layout, attaches it to the running scene and keeps the resulting window in a slot of
 * the process state. open() fills that slot after closing whatever current() finds there, and
 * close() empties it. The slot owns the window, while the window only watches its node, so
 * current() asks isOpen() and drops a window whose scene has gone. onPress() and setText() look
 * nodes up by name below the root at the moment of the call.
 */
#include "scenes/MenuWindow.h"

#include "app/Translator.h"
#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {
struct OpenMenuWindow {
    std::shared_ptr<MenuWindow> window;
};
// Returned by reference, so that open(), current() and close() all change the same slot.
std::shared_ptr<MenuWindow>& openWindow() { return engine::ProcessState::get<OpenMenuWindow>().window; }

// Depth-first, a node before its children: with duplicate names the first one met wins. Null when
// root is null or nothing matches.
engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren())
        if (engine::Node* found = findNamed(child.get(), name)) return found;
    return nullptr;
}
}  // namespace

std::shared_ptr<MenuWindow> MenuWindow::open(const std::string& layout, Pause pause) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    engine::ContentError error;
    // Built before the previous window is touched, so a layout that fails leaves that window open
    // and the game time as it was.
    std::shared_ptr<engine::Node> content = engine::LayoutReader::createNode(layout, &error);
    if (!content) {
        engine::log("menu window: %s", error.toString().c_str());
        return nullptr;
    }
    if (std::shared_ptr<MenuWindow> previous = current()) {
        // Set before close(), which reads it: the new window is not in the slot yet, so without
        // this mark close() would release the game time between two pausing windows.
        previous->pauseHandedOver_ = pause != Pause::None;
        previous->close();
    }
    // In the scene's layer, so that it moves with the layer when the window is resized.
    engine::Node* parent = scene->getChildren().empty() ? static_cast<engine::Node*>(scene)
                                                        : scene->getChildren().front().get();
    parent->addChild(content, kZOrder);
    auto window = std::make_shared<MenuWindow>();
    window->root_ = content;
    window->pause_ = pause;
    openWindow() = window;
    // Held again while held (a window taking a pausing one's place) only the kept nodes change.
    if (pause != Pause::None)
        engine::Director::instance().holdGameTime(content, pause == Pause::GameTimeAndMusic);
    return window;
}

std::shared_ptr<MenuWindow> MenuWindow::current() {
    std::shared_ptr<MenuWindow>& window = openWindow();
    if (window && !window->isOpen()) window.reset();
    return window;
}

// A live node is not enough: it may be detached or sit in a scene that is no longer running, so
// the climb through the parents has to end at the running scene.
bool MenuWindow::isOpen() const {
    std::shared_ptr<engine::Node> root = root_.lock();
    if (!root) return false;
    const engine::Node* top = root.get();
    while (top->getParent()) top = top->getParent();
    return top == engine::Director::instance().getRunningScene();
}

engine::Node* MenuWindow::root() const { return root_.lock().get(); }

void MenuWindow::close() {
    std::shared_ptr<engine::Node> root = root_.lock();
    // Read before the node is detached, since isOpen() climbs its parents. It is false on a second
    // close() or after the scene was replaced, and then neither the callback nor the release
    // follows.
    const bool wasOpen = isOpen();
    if (root) root->removeFromParent();
    root_.reset();
    // The slot may hold the last shared pointer, and members are still read below, so the caller
    // has to keep its own during the call.
    if (openWindow().get() == this) openWindow().reset();
    if (!wasOpen) return;
    std::function<void()> callback = std::move(onClose_);
    onClose_ = nullptr;
    if (callback) callback();
    // The game goes on unless another pausing window has taken over (in the callback, or the one opening).
    if (pause_ == Pause::None || pauseHandedOver_) return;
    std::shared_ptr<MenuWindow> next = current();
    if (!next || next->pause_ == Pause::None) engine::Director::instance().releaseGameTime();
}

void MenuWindow::onPress(const std::string& button, std::function<void()> action, const std::string& titleKey) {
    // The cast gives null both for a missing node and for a node that is not a Widget.
    auto* widget = dynamic_cast<engine::Widget*>(findNamed(root(), button));
    if (!widget) return;
    if (!titleKey.empty()) setText(button, Translator::Instance().t(titleKey));
    widget->addTouchEventListener([action = std::move(action)](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

void MenuWindow::setText(const std::string& name, const std::string& text) {
    engine::Node* node = findNamed(root(), name);
    if (auto* label = dynamic_cast<engine::Text*>(node)) label->setString(text);
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setTitleText(text);
}
