// The keypad of "type_text_and_if_right_un_block": keys "1".."9", "0" and "del", no "enter": the typed text
// is compared after every character. The right code solves the zone and enters the solved state, which is
// also where every later opening starts: the "open" nodes are shown and the "closed" ones hidden, in the
// room and in the window, and the inner strategy takes over the same, open window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/type_text_and_if_right_open_location/KeypadFieldInitializer.h"

class IStrategyZoomZone;

class FieldInitializerTypeTextAndUnblockZoomZone : public KeypadFieldInitializer {
public:
    // zoneNode: the zone's node in the room, watched; inner: the strategy unblocked by the code.
    FieldInitializerTypeTextAndUnblockZoomZone(KeypadData data, std::vector<std::string> closed,
                                               std::vector<std::string> open, std::shared_ptr<IStrategyZoomZone> inner,
                                               engine::Node* zoneNode, engine::Node* layer,
                                               const std::shared_ptr<IModal>& window);

    void recalculateState(engine::Node* root) override;
    void initAsPassed(engine::Node* root);

protected:
    const Keys& keys() const override;
    bool hasEnter() const override { return false; }
    void onTyped(engine::Node* root) override;

private:
    std::vector<std::string> closed_;
    std::vector<std::string> open_;
    std::shared_ptr<IStrategyZoomZone> inner_;
    std::weak_ptr<engine::Node> zoneNode_;
};
