/*
 * Supplies the digit keys of a keypad and what its enter key does with the typed text. The room
 * layer and the window are held weakly, so either may be gone when the code is accepted; its part
 * is then skipped, while the zone is still marked solved.
 */
#include "puzzles/type_text_and_if_right_open_location/FieldInitializerTypeText.h"

#include "app/Utility.h"
#include "engine/core/Node.h"
#include "windows/IModal.h"

FieldInitializerTypeText::FieldInitializerTypeText(KeypadData data, std::vector<std::string> hides,
                                                   engine::Node* layer, const std::shared_ptr<IModal>& window)
    : KeypadFieldInitializer(std::move(data), layer, window), hides_(std::move(hides)) {}

const KeypadFieldInitializer::Keys& FieldInitializerTypeText::keys() const {
    // Maps a key's node name to the character it types: "one", "zero", "five" give the text 105.
    static const Keys keys = {{"one", '1'}, {"two", '2'},   {"three", '3'}, {"four", '4'}, {"five", '5'},
                              {"six", '6'}, {"seven", '7'}, {"eight", '8'}, {"nine", '9'}, {"zero", '0'}};
    return keys;
}

void FieldInitializerTypeText::onEnter(engine::Node* /*root*/) {
    if (!typedCodeIsRight()) return;
    if (std::shared_ptr<engine::Node> layer = layer_.lock()) Utility::setVisibility(hides_, layer.get(), false);
    markSolved();
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
}
