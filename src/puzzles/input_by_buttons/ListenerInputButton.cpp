/*
 * Keeps one digit per wheel, mirrors it into the window's text nodes and tests the whole code
 * after a turn. onClick stores first, then shows, then validates, so the code compared includes
 * the newest digit. The digits do not depend on the text nodes: onDestroy drops only the node
 * pointers, and the next onInit writes the kept digits into the new nodes.
 */
#include "puzzles/input_by_buttons/ListenerInputButton.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "windows/IModal.h"

ListenerInputButton::ListenerInputButton(std::string zoneId, std::string codeKey, engine::Node* layer,
                                         std::vector<std::string> visibleItems)
    : zoneId_(std::move(zoneId)), codeKey_(std::move(codeKey)), visibleItems_(std::move(visibleItems)) {
    if (layer) layer_ = layer->shared_from_this();
}

void ListenerInputButton::onInit(engine::Node* root) {
    for (int i = 0; i < kWheels; ++i) {
        texts_[i].reset();
        if (engine::Node* text = root ? root->getChildByName(kTextNames[i]) : nullptr) texts_[i] = text->shared_from_this();
        show(i);
    }
}

void ListenerInputButton::onDestroy(engine::Node* /*root*/) {
    for (auto& text : texts_) text.reset();
}

void ListenerInputButton::addZoomZone(const std::shared_ptr<IModal>& window) {
    window_ = window;
}

void ListenerInputButton::onClick(int index, int value) {
    if (index < 0 || index >= kWheels) return;
    digits_[index] = value;
    show(index);
    validate();
}

std::string ListenerInputButton::enteredCode() const {
    std::string code;
    // Joining digit by digit keeps leading zeros: 0, 4, 7 gives "047", which a stored "47" does
    // not match.
    for (int digit : digits_) code += std::to_string(digit);
    return code;
}

void ListenerInputButton::show(int index) const {
    if (auto* text = dynamic_cast<engine::Text*>(texts_[index].lock().get()))
        text->setString(std::to_string(digits_[index]));
}

void ListenerInputButton::validate() {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (!db) return;
    const std::string code = db->getStringByKey(codeKey_);
    if (code.empty() || code != enteredCode()) return;
    // The flag is stored first, so the zone counts as solved even if the window or the room layer
    // is already gone.
    db->setBooleanByKey(zoneId_, true);
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
    if (std::shared_ptr<engine::Node> layer = layer_.lock()) Utility::setVisibility(visibleItems_, layer.get(), true);
}
