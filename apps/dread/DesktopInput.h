// The mouse as fingers. The left button is one finger (press, move, release). A second finger for pinching
// is emulated: the wheel plays a short two-finger pinch about the pointer (opening for wheel up, closing for
// wheel down), and a drag with Ctrl held (or with the right button) pinches about the press point, the
// fingers spreading as the pointer moves away from it. Emulated fingers are lifted as cancelled touches, so
// a pinch never presses a button it happened to start on.
//
// Events go to the Director's input queue in view coordinates (window pixels, origin top left); the wheel's
// gesture is spread over the next frames, one step per frame (tick()).
#pragma once

#include <deque>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace dread {

class DesktopInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFingerA = 1;
    static constexpr int kPinchFingerB = 2;
    // Half the distance between the emulated fingers at the start of a pinch, in window pixels.
    static constexpr float kPinchHalfSpread = 120.f;
    // One wheel notch scales the finger distance by this much, in this many frames.
    static constexpr float kWheelStepFactor = 1.15f;
    static constexpr int kWheelFrames = 4;
    static constexpr size_t kMaxQueuedWheelFrames = 3 * (kWheelFrames + 2);

    // Handles a mouse event (others are ignored).
    void handle(const SDL_Event& event);
    // Sends the next frame's share of a wheel gesture.
    void tick();
    // Lifts every finger (the window went to the background or lost the mouse).
    void cancelAll();

private:
    struct Touch {
        engine::Director::TouchPhase phase;
        int id;
        engine::Vec2 at;
    };
    using Frame = std::vector<Touch>;
    static void send(const Touch& touch);
    void wheel(engine::Vec2 at, float notches);
    void beginPinch(engine::Vec2 at);
    void movePinch(engine::Vec2 at);
    void endPinch();

    bool fingerDown_ = false;
    bool pinching_ = false;
    engine::Vec2 pinchCentre_;
    engine::Vec2 mouse_;
    std::deque<Frame> wheelFrames_;
};

}  // namespace dread
