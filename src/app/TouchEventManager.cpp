/*
 * Reduces the records of a gesture to its last one.
 */
#include "app/TouchEventManager.h"

#include "engine/app/ProcessState.h"

TouchEventManager& TouchEventManager::getInstance() {
    return engine::ProcessState::get<TouchEventManager>([] { return new TouchEventManager(); });
}

TouchEventManager::TouchEvent TouchEventManager::getEvent() {
    if (events_.empty()) return TouchEvent::None;
    // Taken as a copy, since clearing the queue destroys the element.
    const TouchEvent last = events_.back();
    events_.clear();
    return last;
}
