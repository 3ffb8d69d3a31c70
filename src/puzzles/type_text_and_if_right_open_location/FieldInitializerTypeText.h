// The keypad of "type_text_and_if_right_open_location": keys "one".."nine", "zero", "del" and "enter".
// "enter" compares the typed text with the stored code; when it is right, the room hides its
// "hide_if_passed" nodes, the zone is solved and the window closes. A wrong code changes nothing: the typed
// text stays, to be corrected.
#pragma once

#include <string>
#include <vector>

#include "puzzles/type_text_and_if_right_open_location/KeypadFieldInitializer.h"

class FieldInitializerTypeText : public KeypadFieldInitializer {
public:
    FieldInitializerTypeText(KeypadData data, std::vector<std::string> hides, engine::Node* layer,
                             const std::shared_ptr<IModal>& window);

protected:
    const Keys& keys() const override;
    bool hasEnter() const override { return true; }
    void onEnter(engine::Node* root) override;

private:
    std::vector<std::string> hides_;
};
