// "type_text_and_if_right_un_block": a keypad (after optional tool steps) that guards another puzzle in the
// same window. The window always opens; once the right code was typed it opens straight into the solved
// state, with the inner strategy's puzzle in it. A solved zone's room shows the "open" nodes and hides the
// "closed" ones at every visit, and the inner strategy is initialised with the room too, so that what its
// own flags changed shows before its window is opened again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/type_text_and_if_right_open_location/KeypadFieldInitializer.h"

class StrategyTypeTextAndIfRightUnBlockStrategy : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerTypeTextAndUnblockZoomZone";

    StrategyTypeTextAndIfRightUnBlockStrategy(KeypadData data, std::vector<std::string> closed,
                                              std::vector<std::string> open, std::shared_ptr<IStrategyZoomZone> inner);

    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

private:
    KeypadData data_;
    std::vector<std::string> closed_;
    std::vector<std::string> open_;
    std::shared_ptr<IStrategyZoomZone> inner_;
    std::weak_ptr<engine::Node> zoneNode_;
    std::weak_ptr<engine::Node> layer_;
};

// Reads the keypad's code key, sound and steps (KeypadData::read), the optional "closed" and "open" path
// lists ("item" children with "path") and the required "blocked_strategy" child ("id", "type" and an
// optional "desc", built through the strategy registry).
class FactoryStrategyTypeTextAndIfRightUnBlockStrategy : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
