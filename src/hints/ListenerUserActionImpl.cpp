/*
 * Turns timer ticks into idle markers through one counter, which an open window or a finished
 * round sets back to zero.
 */
#include "hints/ListenerUserActionImpl.h"

#include "app/ServiceProvider.h"
#include "windows/CacheWindow.h"

void ListenerUserActionImpl::onTick(float /*seconds*/) {
    ++tickCount_;
    if (CacheWindow::Instance().isOpen()) {
        tickCount_ = 0;
        return;
    }
    if (tickCount_ < kTicksBetweenMarkings) return;
    // Cleared before the service is looked up, so a missing service also means waiting another ten
    // ticks.
    tickCount_ = 0;
    if (auto hints = ServiceProvider::getInstance().getHintService()) hints->hintAfterPlayerDelayed(roomNode_, nodeNames_);
}
