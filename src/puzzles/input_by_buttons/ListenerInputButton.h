// The digit-wheel lock itself: it shows the three wheels' digits in "txt_1", "txt_2" and "txt_3" (direct
// children of the window content) and, at every turn, compares the three digits, written one after the
// other, with the code stored under its key. On a match the zone is solved, the window closes and the room
// shows the lock's "visible_items". The digits live as long as the lock: one visit of the room.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "puzzles/input_by_buttons/IListenerButtonForInputDigit.h"

class IModal;
namespace engine {
class Node;
class Text;
}  // namespace engine

class ListenerInputButton : public IListenerButtonForInputDigit {
public:
    static constexpr int kWheels = 3;
    static constexpr const char* kTextNames[kWheels] = {"txt_1", "txt_2", "txt_3"};

    // layer: the room layer, watched (may be null).
    ListenerInputButton(std::string zoneId, std::string codeKey, engine::Node* layer,
                        std::vector<std::string> visibleItems);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onClick(int index, int value) override;

    // The window to close once the lock opens; held weakly.
    void addZoomZone(const std::shared_ptr<IModal>& window);

    // The digits as the wheels show them, e.g. "407".
    std::string enteredCode() const;

private:
    void show(int index) const;
    void validate();

    std::string zoneId_;
    std::string codeKey_;
    std::weak_ptr<engine::Node> layer_;
    std::vector<std::string> visibleItems_;
    std::array<int, kWheels> digits_{};
    std::array<std::weak_ptr<engine::Node>, kWheels> texts_;
    std::weak_ptr<IModal> window_;
};
