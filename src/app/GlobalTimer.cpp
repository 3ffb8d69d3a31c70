/*
 * Passes one tick to each living timer, without keeping any of them alive.
 */
#include "app/GlobalTimer.h"

#include "app/Utility.h"
#include "engine/app/ProcessState.h"

GlobalTimer& GlobalTimer::Instance() {
    return engine::ProcessState::get<GlobalTimer>([] { return new GlobalTimer(); });
}

void GlobalTimer::addTimer(std::shared_ptr<ITimer> timer) { timers_.push_back(timer); }

void GlobalTimer::removeTimer(std::shared_ptr<ITimer> timer) {
    size_t i = 0;
    while (i < timers_.size()) {
        std::shared_ptr<ITimer> entry = timers_[i].lock();
        // Erasing moves the next entry into place i, so the index advances only past an entry that
        // stays; otherwise neighbouring duplicates would be skipped.
        if (!entry || entry == timer) timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

void GlobalTimer::onTick() { notify(); }

void GlobalTimer::notify() {
    Utility::safeIterateOverVectorWeakPtr(timers_, [](const std::shared_ptr<ITimer>& t) { t->onTick(kTickSeconds); });
}
