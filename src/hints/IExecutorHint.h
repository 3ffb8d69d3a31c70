// How an open zoom-zone window answers a hint: points at something in the window, or performs a step.
#pragma once

namespace engine {
class Node;
}

class IExecutorHint {
public:
    virtual ~IExecutorHint() = default;
    // windowRoot: the root of the open window's content.
    virtual void executeHint(engine::Node* windowRoot) = 0;
};
