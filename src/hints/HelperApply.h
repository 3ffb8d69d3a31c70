// The pointers of the scenario hint in a room: a galaxy that flies to a node of the game layer (the room's
// picture), a meteor that flies to the HUD's back button. Each returns whether it showed anything, so that
// a hint that points at nothing does not cost the player a cooldown.
#pragma once

#include <string>

namespace engine {
class Node;
}

class HelperApply {
public:
    static constexpr int kGameLayerZOrder = 10;
    static constexpr int kBackButtonZOrder = 100;

    // Nothing (false) when the layer is null, the name empty or no direct child of the layer has it.
    static bool applyEffectToNodeOnGameLayer(engine::Node* gameLayer, const std::string& nodeName);
    // Nothing (false) when either node is null or the back button has no parent.
    static bool applyBtnBackEffect(engine::Node* backButton, engine::Node* gameLayer);
};
