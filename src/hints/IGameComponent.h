// A control of the location HUD that finds its nodes under the HUD root.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Node;
}

class IGameComponent {
public:
    virtual ~IGameComponent() = default;
    virtual void init(engine::Node* root) = 0;
    virtual engine::Vec2 getPosition() const = 0;
};
