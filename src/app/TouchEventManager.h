// Decides whether a finished touch on the room picture was a tap: each touch phase records what the gesture
// looks like so far, and the end of the gesture takes the last record (emptying the queue).
#pragma once

#include <cstddef>
#include <deque>

class TouchEventManager {
public:
    enum class TouchEvent { Click = 0, Move = 1, None = 2 };

    static TouchEventManager& getInstance();

    void addEvent(TouchEvent event) { events_.push_back(event); }
    // The most recent event (None when there is none); the queue is emptied.
    TouchEvent getEvent();
    void clearEvents() { events_.clear(); }
    bool canTouch() const { return canTouch_; }
    void setIsCanTouch(bool can) { canTouch_ = can; }
    size_t size() const { return events_.size(); }

private:
    std::deque<TouchEvent> events_;
    bool canTouch_ = true;
};
