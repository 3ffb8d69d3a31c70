/*
 * Waits for a tap on the action node and then reveals the password. onInit only binds the tap; the
 * tap stores the solved flag and calls initAsPassed, which fetches the password from the strategy
 * and updates window and room. The password is saved under its own key, so with a database a
 * second tap shows the same one.
 */
#include "puzzles/generate_password_and_set_open/FieldInitializerGeneratePasswordAndSetOpen.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

FieldInitializerGeneratePasswordAndSetOpen::FieldInitializerGeneratePasswordAndSetOpen(PasswordRevealData data,
                                                                                   engine::Node* layer)
    : data_(std::move(data)) {
    // The layer must already be shared-owned here; a weak pointer lets the room go while the
    // window is up.
    if (layer) layer_ = layer->shared_from_this();
}

void FieldInitializerGeneratePasswordAndSetOpen::onInit(engine::Node* root) {
    auto* action = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(data_.nodeAction, root));
    // Without an action widget nothing is bound, and the window stays as its layout has it.
    if (!action) return;
    std::weak_ptr<engine::Node> content = root->shared_from_this();
    std::weak_ptr<FieldInitializerGeneratePasswordAndSetOpen> self = weak_from_this();
    // The button belongs to the content it changes, so a shared pointer to that content in its
    // listener could keep both alive for good.
    action->addTouchEventListener([self, content](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        std::shared_ptr<FieldInitializerGeneratePasswordAndSetOpen> initializer = self.lock();
        std::shared_ptr<engine::Node> window = content.lock();
        if (!initializer || !window) return;
        if (std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService())
            db->setBooleanByKey(initializer->data_.zoneId, true);
        initializer->initAsPassed(window.get());
    });
}

void FieldInitializerGeneratePasswordAndSetOpen::initAsPassed(engine::Node* root) {
    const Translator& translator = Translator::Instance();
    if (auto* suffix = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(data_.pathToSuffix, root)))
        suffix->setString(translator.t(data_.prefixText));
    // Makes the password on the first reveal and reads it back on later ones.
    const std::string password = StrategyGeneratePasswordAndSetOpen::generateOrGet(data_);
    if (auto* text = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(data_.pathToText, root)))
        text->setString(translator.t(password));
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The same paths are tried in the window and in the room, so one list can name nodes of both.
    for (engine::Node* place : {root, layer.get()}) {
        if (!place) continue;
        Utility::setVisibility(data_.visibleNodes, place, true);
        Utility::setVisibility(data_.inVisibleNodes, place, false);
    }
}
