// One finger on the screen. Locations are kept in view coordinates (pixels of the window, origin at the top
// left, as the platform reports them) and in world coordinates (design units, origin at the bottom left).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 viewPoint, Vec2 worldPoint)
        : id_(id), view_(viewPoint), prevView_(viewPoint), startView_(viewPoint),
          world_(worldPoint), prevWorld_(worldPoint), startWorld_(worldPoint) {}

    int getId() const { return id_; }
    // World (design) coordinates.
    Vec2 getLocation() const { return world_; }
    Vec2 getPreviousLocation() const { return prevWorld_; }
    Vec2 getStartLocation() const { return startWorld_; }
    Vec2 getDelta() const { return world_ - prevWorld_; }
    // View coordinates.
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    void moveTo(Vec2 viewPoint, Vec2 worldPoint) {
        prevView_ = view_;
        prevWorld_ = world_;
        view_ = viewPoint;
        world_ = worldPoint;
    }

private:
    int id_;
    Vec2 view_, prevView_, startView_;
    Vec2 world_, prevWorld_, startWorld_;
};

}  // namespace engine
