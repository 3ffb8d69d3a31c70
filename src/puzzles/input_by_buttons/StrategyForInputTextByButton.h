// "input_by_buttons": a lock with three digit wheels, each turned by two arrows. The lock opens during the
// turn that makes the wheels show the code stored under "key"; from then on a tap on the zone leads to
// "next_location_id" without opening the window. Wheels and lock are built at every visit of the room,
// so the digits start at 0, 0, 0 with each visit and survive closing and reopening the window.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class ButtonForInputDigit;
class ListenerInputButton;

class StrategyForInputTextByButton : public IStrategyZoomZone {
public:
    // The window tags of the lock and of its three wheels (in wheel order).
    static constexpr const char* kLockTag = "listener";
    static constexpr const char* kWheelTags[3] = {"button_", "button__1", "button__1_1"};
    // Arrow node names of each wheel: up, then down.
    static constexpr const char* kArrows[3][2] = {{"clik_1", "clik_2"}, {"clik_3", "clik_4"}, {"clik_5", "clik_6"}};

    StrategyForInputTextByButton(std::string zoneId, std::string codeKey, std::string nextLocationId,
                                 std::vector<std::string> visibleItems);

    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const std::shared_ptr<ListenerInputButton>& getLock() const { return lock_; }

private:
    std::string zoneId_;
    std::string codeKey_;
    std::string nextLocationId_;
    std::vector<std::string> visibleItems_;
    std::array<std::shared_ptr<ButtonForInputDigit>, 3> wheels_;
    std::shared_ptr<ListenerInputButton> lock_;
};

// Reads "key" and "next_location_id" (required, not empty) and the optional "visible_items" path list.
class FactoryStrategyForInputTextByButton : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
