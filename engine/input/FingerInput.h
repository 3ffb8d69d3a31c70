// Real fingers (a phone's or a tablet's touch screen) as the Director's touches. SDL reports each finger
// with a position relative to the window (0..1 on both axes); the Director wants view coordinates (window
// pixels, origin top left), so the position is scaled by the view's frame size at the moment of the event.
// Two fingers down at once are a pinch for the game's touch listeners; nothing here interprets gestures.
//
// SDL's finger ids are 64-bit and arbitrary; each finger down gets the lowest free small id from
// kFirstFinger up (the ids below are left to a mouse standing in for a finger), kept until the finger lifts.
#pragma once

#include <SDL_touch.h>

#include <cstddef>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class FingerInput {
public:
    static constexpr int kFirstFinger = 16;
    // Fingers beyond this many at once are ignored: no gesture of the game needs more, and a palm on the
    // screen would otherwise press whatever lies under it.
    static constexpr size_t kMaxFingers = 5;

    // Handles SDL_FINGERDOWN, SDL_FINGERMOTION and SDL_FINGERUP (others are ignored); `frame` is the
    // view's size in window pixels.
    void handle(const SDL_Event& event, Size frame);
    // Lifts every finger as cancelled touches (the page went to the background).
    void cancelAll();
    size_t fingersDown() const { return ids_.size(); }

private:
    int idFor(SDL_FingerID finger) const;
    int freeId() const;

    std::map<SDL_FingerID, int> ids_;
    std::map<int, Vec2> last_;
};

}  // namespace engine
