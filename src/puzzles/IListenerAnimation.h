// Told by a puzzle window's tool slot that the animation of a performed step has started and has reached
// its last frame.
#pragma once

namespace engine {
class Node;
}

class IListenerAnimation {
public:
    virtual ~IListenerAnimation() = default;
    virtual void onStart() = 0;
    // windowRoot: the root of the window content the animation played over.
    virtual void onEnd(engine::Node* windowRoot) = 0;
};
