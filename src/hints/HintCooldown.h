// Starting the hint cooldown: what every hint that points at the thing to do does once it has shown it.
#pragma once

class HintCooldown {
public:
    static constexpr int kSeconds = 120;
    // The rest time of TimeSaverHelper set to the full cooldown.
    static void start();
    // Whether the hint is available (rest time 0 or less).
    static bool isAvailable();
};
