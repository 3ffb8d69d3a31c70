// Behaviour plugged into a modal window. The window builds its content afresh at every opening, so an
// initializer rebuilds its view in onInit from persistent state (the save store, the tool service) and keeps
// no node from an earlier opening; onDestroy is its last chance to release what it took from the content.
#pragma once

namespace engine {
class Node;
}

class IFIeildInitializer {
public:
    virtual ~IFIeildInitializer() = default;
    // root: the root node of the window's content; valid until the matching onDestroy.
    virtual void onInit(engine::Node* root) = 0;
    virtual void onDestroy(engine::Node* root) = 0;
};
