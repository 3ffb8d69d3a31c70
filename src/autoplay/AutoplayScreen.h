// What the autoplayer sees and does: the running scene's nodes as the harness finds them (names, visibility,
// texts, pictures), and the player's touches through the harness's real input path. Solvers get it too.
// Nothing here reads the game's state or its save store.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
namespace testing {
class Harness;
}
}  // namespace engine

class AutoplayScreen {
public:
    static constexpr const char* kHintButton = "interface_1.hint";
    static constexpr const char* kHintText = "interface_1.txt";
    static constexpr const char* kBackButton = "back";
    static constexpr const char* kCloseButton = "close";

    explicit AutoplayScreen(engine::testing::Harness& harness) : harness_(harness) {}

    engine::testing::Harness& harness() const { return harness_; }

    // The node at that dotted path when the player can see it, else null.
    engine::Node* shown(const std::string& path) const;
    // The node at that path under root when it and its ancestors are visible, else null.
    static engine::Node* shownUnder(engine::Node* root, const std::string& path);
    // A tap on the node's centre; false (and no touch) when it is hidden or off screen.
    bool tap(engine::Node* node);
    bool tap(const std::string& path) { return tap(shown(path)); }
    // Whether the node's centre lies on the screen.
    static bool onScreen(const engine::Node* node);

    // Whether the node lies inside the inventory bar (a list view).
    static bool inInventoryBar(const engine::Node* node);
    // The picture of a tool in the inventory bar (the cell showing that image), or null.
    engine::Node* toolInBar(const std::string& image) const;
    // Drags the tool's picture from the bar to the centre of target (or to the middle of the screen when
    // target is null); false when the tool is not in the bar.
    bool dragTool(const std::string& image, engine::Node* target);

    // The hint button's text, and whether it shows a time (the hint recharges).
    std::string hintText() const;
    bool hintRecharging() const;

    // What a settled hint pointer rests on: the visible node, in the pointer's layer, whose anchor point is
    // where the pointer is (a touchable one preferred); null when no pointer is on screen. Pointers still in
    // flight are ignored.
    engine::Node* pointedAt() const;
    // The back button glowing (its child "back" shown): the hint points the way back.
    bool backButtonGlows() const;

    // The id of the room on screen, empty outside a room.
    std::string roomId() const;

private:
    engine::testing::Harness& harness_;
};
