// The pointers of registered hint commands (tool-on-location puzzles): the galaxy on a node of the game
// layer, as HelperApply gives it, and for the way back a lasting glow on the back button's own child
// "back" (made visible, glow shader) instead of a flying effect.
#pragma once

#include <string>

namespace engine {
class Node;
}

class HelperEffect {
public:
    static constexpr const char* kBackGlowName = "back";

    static bool applyEffectToNodeOnGameLayer(engine::Node* gameLayer, const std::string& nodeName);
    // Nothing (false) when the node is null or has no direct child "back".
    static bool applyBtnBackEffect(engine::Node* backButton);
};
