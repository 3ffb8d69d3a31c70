// Where a hint message of the hidden-object search appears: the hint button's position on the HUD, handed
// by the location session to the search session, which owns it for its lifetime.
#pragma once

#include "engine/core/Math.h"

class MessageForHint {
public:
    explicit MessageForHint(const engine::Vec2& position) : position_(position) {}
    const engine::Vec2& getPosition() const { return position_; }

private:
    engine::Vec2 position_;
};
