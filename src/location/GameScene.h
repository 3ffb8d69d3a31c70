// The scene in which one room is played. Entering a room means making it the current location and
// replacing the running scene with GameScene::createScene().
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "location/LocationDesc.h"

namespace engine {
class Scene;
}

class GameScene : public engine::Node {
public:
    static constexpr const char* kRootLayout = "common/1480x688";
    static constexpr float kTickSeconds = 1.0f;
    static constexpr const char* kTickKey = "GameScene.globalTick";

    // A new scene holding a GameScene layer, shifted by the design's scene offset like every scene.
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GameScene> create();

    // Builds the room; true on success.
    bool init();

    const std::shared_ptr<LocationDesc>& getLocationDesc() const { return locationDesc_; }
    engine::Node* getRoot() const { return root_; }

private:
    std::shared_ptr<LocationDesc> locationDesc_;
    engine::Node* root_ = nullptr;
};
