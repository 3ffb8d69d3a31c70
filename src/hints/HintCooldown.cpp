/*
 * Sets and reads the hint cooldown through TimeSaverHelper's shared rest time.
 */
#include "hints/HintCooldown.h"

#include "hints/TimeSaverHelper.h"

void HintCooldown::start() {
    TimeSaverHelper::Instance().setRestTime(kSeconds);
}

bool HintCooldown::isAvailable() {
    return TimeSaverHelper::Instance().getRestTime() <= 0;
}
