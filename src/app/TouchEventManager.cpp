#include "app/TouchEventManager.h"

TouchEventManager& TouchEventManager::getInstance() {
    static TouchEventManager manager;
    return manager;
}

TouchEventManager::TouchEvent TouchEventManager::getEvent() {
    if (events_.empty()) return TouchEvent::None;
    const TouchEvent last = events_.back();
    events_.clear();
    return last;
}
