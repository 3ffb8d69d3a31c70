/*
 * Translates SDL mouse events into touches for the Director, one kind of gesture at a time. The
 * state is held in fingerDown_, pinching_ and the queue of wheel frames, and a button press starts
 * something only when all three are clear. Presses and drags send their touches at once from
 * handle(), whereas a wheel turn only fills the queue, which tick() empties by one frame per call.
 * cancelAll() ends whatever is under way and clears all three.
 */
#include "DesktopInput.h"

#include <SDL.h>

#include <cmath>

namespace dread {
using Phase = engine::Director::TouchPhase;

void DesktopInput::send(const Touch& t) {
    engine::Director::instance().queueTouch(t.phase, t.id, t.at);
}

void DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const engine::Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            // Recorded even when the press is ignored below, because cancelAll() lifts fingers at
            // the last known position.
            mouse_ = at;
            if (fingerDown_ || pinching_ || !wheelFrames_.empty()) return;
            // Read at the press only: letting go of Ctrl during the drag does not turn the pinch
            // into a plain touch.
            const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            if (e.button.button == SDL_BUTTON_RIGHT || (e.button.button == SDL_BUTTON_LEFT && ctrl)) {
                beginPinch(at);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                fingerDown_ = true;
                send({Phase::Began, kMouseFinger, at});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            if (fingerDown_)
                send({Phase::Moved, kMouseFinger, mouse_});
            else if (pinching_)
                movePinch(mouse_);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            // While the finger is down only the left button lifts it. During a pinch the release
            // of any button ends the gesture.
            if (fingerDown_ && e.button.button == SDL_BUTTON_LEFT) {
                fingerDown_ = false;
                send({Phase::Ended, kMouseFinger, mouse_});
            } else if (pinching_) {
                endPinch();
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // Smooth wheels report fractions of a notch; the whole number is the fallback when the
            // precise value is zero.
            const float notches = e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (!fingerDown_ && !pinching_ && notches != 0.f)
                wheel({static_cast<float>(x), static_cast<float>(y)},
                      e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        default:
            break;
    }
}

// Queues a complete pinch of six frames: one to put the fingers down, four moves, one to lift
// them. One notch up gives a factor of 1.15, so the half distance goes from 120 through 124.5, 129
// and 133.5 to 138 pixels.
void DesktopInput::wheel(engine::Vec2 at, float notches) {
    // Tested before adding, and a gesture is queued whole or not at all, so its fingers are sure
    // to have a lifting frame. A queue of 17 still accepts one and grows to 23.
    if (wheelFrames_.size() >= kMaxQueuedWheelFrames) return;  // the player is spinning faster than we play
    const float factor = std::pow(kWheelStepFactor, notches);
    const float from = kPinchHalfSpread;
    const float to = kPinchHalfSpread * factor;
    wheelFrames_.push_back({{Phase::Began, kPinchFingerA, at - engine::Vec2{from, 0.f}},
                            {Phase::Began, kPinchFingerB, at + engine::Vec2{from, 0.f}}});
    for (int i = 1; i <= kWheelFrames; ++i) {
        const float half = from + (to - from) * static_cast<float>(i) / static_cast<float>(kWheelFrames);
        wheelFrames_.push_back({{Phase::Moved, kPinchFingerA, at - engine::Vec2{half, 0.f}},
                                {Phase::Moved, kPinchFingerB, at + engine::Vec2{half, 0.f}}});
    }
    wheelFrames_.push_back({{Phase::Cancelled, kPinchFingerA, at}, {Phase::Cancelled, kPinchFingerB, at}});
}

// Expected once per game frame. Sending the queue in one go would make the pinch a single jump.
void DesktopInput::tick() {
    if (wheelFrames_.empty()) return;
    for (const Touch& t : wheelFrames_.front()) send(t);
    wheelFrames_.pop_front();
}

// The fingers start to either side of the press point, so there is already a distance to scale
// before the pointer has moved.
void DesktopInput::beginPinch(engine::Vec2 at) {
    pinching_ = true;
    pinchCentre_ = at;
    send({Phase::Began, kPinchFingerA, at + engine::Vec2{kPinchHalfSpread, 0.f}});
    send({Phase::Began, kPinchFingerB, at - engine::Vec2{kPinchHalfSpread, 0.f}});
}

// Moving the pointer 30 pixels right puts the fingers 150 pixels to each side, a spread of 300
// where it was 240. Vertical movement tilts the line between them.
void DesktopInput::movePinch(engine::Vec2 at) {
    // The fingers mirror each other about the press point: the pointer carries finger A.
    const engine::Vec2 offset = at - pinchCentre_ + engine::Vec2{kPinchHalfSpread, 0.f};
    send({Phase::Moved, kPinchFingerA, pinchCentre_ + offset});
    send({Phase::Moved, kPinchFingerB, pinchCentre_ - offset});
}

void DesktopInput::endPinch() {
    pinching_ = false;
    send({Phase::Cancelled, kPinchFingerA, pinchCentre_});
    send({Phase::Cancelled, kPinchFingerB, pinchCentre_});
}

// Leaves no gesture behind, so a button release that arrives later does nothing and the next press
// starts afresh.
void DesktopInput::cancelAll() {
    if (fingerDown_) send({Phase::Cancelled, kMouseFinger, mouse_});
    fingerDown_ = false;
    if (pinching_) endPinch();
    if (!wheelFrames_.empty()) {
        // A wheel gesture cut short: lift its fingers (unknown ids are ignored by the dispatcher).
        send({Phase::Cancelled, kPinchFingerA, mouse_});
        send({Phase::Cancelled, kPinchFingerB, mouse_});
        // Without this tick() would go on sending moves for fingers that were just lifted.
        wheelFrames_.clear();
    }
}

}  // namespace dread
