// What the location scene keeps of its room: a copy of the room's record, the zoom component and the
// location session. onInitLocation() sets the room up on the scene root and the pan-and-zoom layer.
#pragma once

#include <memory>

#include "data/LocationData.h"
#include "location/IComponent.h"
#include "location/IGameSession.h"

namespace engine {
class Node;
}
class PanZoomLayer;
class InterfaceLocationPart;

class LocationDesc {
public:
    static constexpr const char* kInterfaceLayout = "common/game/interface";

    explicit LocationDesc(const LocationData& record);

    // Drops the previous room's components, builds the HUD, the room node (and its background timeline), the
    // session, the inventory bar and the zoom button, switches the music and starts the session. layer must
    // be a child of root.
    void onInitLocation(engine::Node* root, PanZoomLayer* layer);

    const LocationData& getLocationData() const { return record_; }
    const std::shared_ptr<IComponent>& getComponentZoom() const { return componentZoom_; }
    const std::shared_ptr<IGameSession>& getGameSession() const { return gameSession_; }
    engine::Node* getRoomNode() const { return roomNode_; }
    const std::shared_ptr<InterfaceLocationPart>& getInterface() const { return hud_; }

private:
    LocationData record_;
    std::shared_ptr<IComponent> componentZoom_;
    std::shared_ptr<IGameSession> gameSession_;
    // Beyond the record: the nodes and HUD of the scene, for tests and the scene itself.
    engine::Node* roomNode_ = nullptr;
    std::shared_ptr<InterfaceLocationPart> hud_;
};
