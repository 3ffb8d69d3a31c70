// The design resolution every scene is laid out in (1480 x 768, fixed height: the height always fills the
// screen and the visible width follows the screen's aspect ratio) and the horizontal offset that centres a
// scene on screens narrower or wider than 1480 / 768.
#pragma once

#include <memory>

#include "engine/app/View.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class DesignSettings {
public:
    static float getWidth() { return 1480.0f; }
    static float getHeight() { return 768.0f; }
    static engine::ResolutionPolicy getResolutionPolicy() { return engine::ResolutionPolicy::FixedHeight; }
    // Every control of a layout lies inside the band x 240..1240 that a 4:3 screen shows (1024 units);
    // a taller screen still shows that whole width, and more of the height, rather than cut it.
    static float getMinimumVisibleWidth() { return 1024.0f; }
    // Half the surplus width in design units, (W x 768 / H - 1480) / 2 for a frame of W x H pixels:
    // negative on narrower screens. 0 while there is no view.
    static float getSceneOffsetX();
    // The absolute value of getSceneOffsetX().
    static float getOffsetX();

    // Every scene of the game: an empty scene holding one layer, the layer shifted by getSceneOffsetX(),
    // and shifted again by the change of the offset whenever the window is resized.
    // A null layer (one that failed to initialise) gives the empty scene.
    static std::shared_ptr<engine::Scene> createSceneWithLayer(const std::shared_ptr<engine::Node>& layer);
};
