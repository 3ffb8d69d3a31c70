// Anything driven by the game's once-a-second tick (the hint cooldown, item markers, the boss countdown).
#pragma once

class ITimer {
public:
    virtual ~ITimer() = default;
    // elapsed is always 1.0: one second has passed.
    virtual void onTick(float elapsed) = 0;
};
