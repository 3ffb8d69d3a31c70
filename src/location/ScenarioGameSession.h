// The exploration state of a room (SCENARIO): the room's items (every item but boss zones) are prepared and
// become tappable, the hint button runs the scenario hint, the idle-player markers run, the inventory bar
// is shown in the HUD's game layer. The first room that enters exploration shows "SCENARIO_HINT_ON_START"
// once for the whole game.
#pragma once

#include <memory>
#include <vector>

#include "location/IGameSession.h"
#include "location/IStateLocation.h"
#include "location/LocationItem.h"

namespace engine {
class Node;
}
class InterfaceLocationPart;
class ListenerUserActionImpl;

class ScenarioGameSession : public IGameSession, public IStateLocation {
public:
    static constexpr const char* kHintShowedKey = "hint_scenario_showed";
    static constexpr const char* kStartHint = "SCENARIO_HINT_ON_START";
    static constexpr float kStartHintSeconds = 6.0f;

    // items: the room's items; boss zones (preparer type 0) are left out, the others kept in order.
    ScenarioGameSession(engine::Node* gameLayer, engine::Node* roomNode,
                        const std::vector<LocationItem>& items, std::shared_ptr<InterfaceLocationPart> hud);
    ~ScenarioGameSession() override;

    bool tryZoom() override { return false; }
    bool tryUnZoom() override { return false; }
    bool tryStartGameSession() override;
    // Items become tappable / stop being tappable.
    void activateState() override;
    void deactivateState() override;
    bool tryExecuteHint() override { return false; }
    StateLocation getStateLocation() const override { return StateLocation::SCENARIO; }

    const std::vector<LocationItem>& getItems() const { return items_; }
    const std::shared_ptr<ListenerUserActionImpl>& getListenerUserAction() const {
        return listenerUserAction_;
    }

private:
    engine::Node* gameLayer_;
    engine::Node* roomNode_;
    std::vector<LocationItem> items_;
    std::shared_ptr<ListenerUserActionImpl> listenerUserAction_;
    std::shared_ptr<InterfaceLocationPart> hud_;
};
