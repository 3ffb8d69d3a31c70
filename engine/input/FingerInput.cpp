/*
 * Turns SDL finger events into touches queued on the Director. Two maps are kept in step: ids_
 * leads from a finger to its touch id, last_ from that id to its latest position. Both gain an
 * entry on a down and lose it on an up.
 */
#include "engine/input/FingerInput.h"

#include <SDL.h>

#include "engine/core/Director.h"

namespace engine {
using Phase = Director::TouchPhase;

int FingerInput::idFor(SDL_FingerID finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? -1 : it->second;
}

int FingerInput::freeId() const {
    // With 16 and 18 in use, the next finger gets 17.
    int id = kFirstFinger;
    while (last_.count(id)) ++id;
    return id;
}

void FingerInput::handle(const SDL_Event& e, Size frame) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    const Vec2 at{e.tfinger.x * frame.width, e.tfinger.y * frame.height};
    Director& director = Director::instance();
    int id = idFor(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (id >= 0 || ids_.size() >= kMaxFingers) return;  // a repeated down, or one finger too many
        id = freeId();
        ids_[e.tfinger.fingerId] = id;
        last_[id] = at;
        director.queueTouch(Phase::Began, id, at);
        return;
    }
    if (id < 0) return;  // a finger that went down before the page had it, or one ignored at its down
    last_[id] = at;
    if (e.type == SDL_FINGERMOTION) {
        director.queueTouch(Phase::Moved, id, at);
        return;
    }
    director.queueTouch(Phase::Ended, id, at);
    ids_.erase(e.tfinger.fingerId);
    last_.erase(id);
}

void FingerInput::cancelAll() {
    // A cancel comes without a finger event, so the last known position is sent. Once the maps are
    // cleared, later motion of these fingers is ignored.
    for (const auto& [id, at] : last_) Director::instance().queueTouch(Phase::Cancelled, id, at);
    ids_.clear();
    last_.clear();
}

}  // namespace engine
