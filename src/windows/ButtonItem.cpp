/*
 * Binds one button of a layout by path: init() finds the node, sets its title, attaches the press
 * handler, runs the initializer on it and remembers it. getPosition() and getButton() answer from
 * that remembered node, so they need a successful init() first and fall back to a default position
 * or null once the node is gone.
 */
#include "windows/ButtonItem.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "scenes/GameMenus.h"
#include "sound/ISoundService.h"
#include "engine/ui/Widget.h"
#include "windows/NullFIeildInitializer.h"

// A null initializer is replaced by a NullFIeildInitializer, so init() can call it without a
// check.
ButtonItem::ButtonItem(std::string path, std::shared_ptr<ICommand> command, std::string title,
                       std::shared_ptr<IFIeildInitializer> initializer)
    : path_(std::move(path)),
      command_(std::move(command)),
      title_(std::move(title)),
      initializer_(initializer ? std::move(initializer) : std::make_shared<NullFIeildInitializer>()) {}

engine::Node* ButtonItem::init(engine::Node* root) {
    engine::Node* node = Utility::tryGetNodeFromName(path_, root);
    if (!node) return nullptr;
    if (auto* button = dynamic_cast<engine::Button*>(node))
        button->setTitleText(Translator::Instance().t(title_));
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        // Copied to a local so that the handler captures the command and not this object; a press
        // still works after the ButtonItem is destroyed.
        std::shared_ptr<ICommand> command = command_;
        widget->addTouchEventListener([command](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            // The sound comes before the command and does not depend on it: a button without a
            // command still clicks.
            if (auto sound = ServiceProvider::getInstance().getSoundService())
                sound->playEffect(GameMenus::kPressSound);
            if (command) command->execute();
        });
    }
    // Runs for every node found, Widget or not, and after the title is set, so it can override it.
    // button_ is assigned only afterwards, so getButton() does not yet return this node inside
    // onInit().
    initializer_->onInit(node);
    button_ = node->shared_from_this();
    return node;
}

engine::Vec2 ButtonItem::getPosition() const {
    if (std::shared_ptr<engine::Node> button = button_.lock()) return button->getPosition();
    return engine::Vec2{};
}

engine::Node* ButtonItem::getButton() const {
    return button_.lock().get();
}
