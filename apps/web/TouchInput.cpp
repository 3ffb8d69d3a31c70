/*
 * Turns SDL finger events into the Director's touches, giving each finger a small id from its down
 * to its up. ids_ maps SDL's finger to that id and last_ maps the id to its latest position;
 * entries are added and removed in both together.
 */
#include "TouchInput.h"

#include <SDL.h>

#include "engine/core/Director.h"

namespace dread {
using Phase = engine::Director::TouchPhase;

int TouchInput::idFor(SDL_FingerID finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? -1 : it->second;
}

int TouchInput::freeId() const {
    // Takes the lowest id not in use: when the first of two fingers lifts, the next one down gets
    // kFirstFinger again.
    int id = kFirstFinger;
    while (last_.count(id)) ++id;
    return id;
}

void TouchInput::handle(const SDL_Event& e, engine::Size frame) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    // SDL gives finger positions as fractions of the window: x 0.5 on a frame 390 wide becomes
    // 195.
    const engine::Vec2 at{e.tfinger.x * frame.width, e.tfinger.y * frame.height};
    engine::Director& director = engine::Director::instance();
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

void TouchInput::cancelAll() {
    // Each finger ends where it was last seen. With the maps then empty, its later moves and its
    // up are ignored.
    for (const auto& [id, at] : last_) engine::Director::instance().queueTouch(Phase::Cancelled, id, at);
    ids_.clear();
    last_.clear();
}

}  // namespace dread
