// The once-a-second tick of the game. Timers are held weakly: a destroyed timer simply stops being ticked and
// its entry goes at the next walk. The location scene drives it, so nothing ticks outside a room.
#pragma once

#include <memory>
#include <vector>

#include "app/ITimer.h"

class GlobalTimer {
public:
    static GlobalTimer& Instance();

    // Adding the same timer twice makes it tick twice per tick.
    void addTimer(std::shared_ptr<ITimer> timer);
    // Removes every entry of this timer, and expired entries met on the way.
    void removeTimer(std::shared_ptr<ITimer> timer);
    void onTick();
    void notify();
    size_t size() const { return timers_.size(); }

private:
    static constexpr float kTickSeconds = 1.0f;
    std::vector<std::weak_ptr<ITimer>> timers_;
};
