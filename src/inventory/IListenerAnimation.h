// Told by a puzzle window's tool slot about the animation of a performed step: onStart() when the right
// tool was taken (before the step's flag is stored), onEnd(windowNode) when the animation reached its last
// frame. The puzzle initializers implement it; the slot holds them weakly.
#pragma once

namespace engine {
class Node;
}

class IListenerAnimation {
public:
    virtual ~IListenerAnimation() = default;
    virtual void onStart() = 0;
    virtual void onEnd(engine::Node* node) = 0;
};
