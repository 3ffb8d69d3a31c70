// "type_text_and_if_right_open_location": a keypad (after optional tool steps) on the way to another
// location. Once the right code was entered, the room hides the "hide_if_passed" nodes at every visit and
// a tap on the zone leads to "locationid" without opening the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/type_text_and_if_right_open_location/KeypadFieldInitializer.h"

class StrategyTypeTextAndIfRightOpenLocation : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerTypeText";

    StrategyTypeTextAndIfRightOpenLocation(KeypadData data, std::string locationId, std::vector<std::string> hides);

    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

private:
    KeypadData data_;
    std::string locationId_;
    std::vector<std::string> hides_;
    std::weak_ptr<engine::Node> layer_;
};

// Reads the keypad's code key, sound and steps (KeypadData::read), "locationid" (required, not empty) and
// the required "hides" child with its "hide_if_passed" room nodes ("path" each).
class FactoryStrategyTypeTextAndIfRightOpenLocation : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
