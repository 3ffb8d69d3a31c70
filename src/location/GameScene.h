// The scene in which one room is played. Entering a room means making it the current location and
// replacing the running scene with GameScene::createScene().
//
// The scene: the root "common/1480x688", the pan-and-zoom layer (sized to the root, bounded so the picture
// always covers the screen, pinchable up to 1.5075), the room set up in it by LocationDesc (HUD, room
// picture and timeline, session, inventory bar, zoom button, music), the once-a-second global tick and the
// ads notification. Building it resets the process-wide open-window records. A missing root layout is
// replaced by an empty frame of the design's size.
#pragma once

#include <memory>

#include "data/LocationData.h"
#include "engine/core/Scene.h"
#include "location/LocationDesc.h"

class PanZoomLayer;

class GameScene : public engine::Layer {
public:
    static constexpr const char* kRootLayout = "common/1480x688";
    static constexpr float kTickSeconds = 1.0f;
    static constexpr const char* kTickKey = "GameScene.globalTick";

    // A new scene holding a GameScene layer, shifted by the design's scene offset like every scene.
    static std::shared_ptr<engine::Scene> createScene();
    // A built layer, or null when it could not be built.
    static std::shared_ptr<GameScene> create();
    const char* typeName() const override { return "GameScene"; }

    // Builds the room; true (a room always gets a scene, even on missing content).
    bool init();

    const std::shared_ptr<LocationDesc>& getLocationDesc() const { return locationDesc_; }
    engine::Node* getRoot() const { return root_; }
    PanZoomLayer* getPanZoomLayer() const { return panZoomLayer_; }
    // The room's layout inside the pan-and-zoom layer.
    engine::Node* getRoomNode() const { return locationDesc_ ? locationDesc_->getRoomNode() : nullptr; }
    // The copy of the room's record the scene was built from.
    const LocationData& getLocationData() const { return locationDesc_->getLocationData(); }

private:
    std::shared_ptr<LocationDesc> locationDesc_;
    engine::Node* root_ = nullptr;
    PanZoomLayer* panZoomLayer_ = nullptr;
};
