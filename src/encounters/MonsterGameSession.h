// The boss state of a room (MONSTER): its items are the room's boss zones (preparer type 0). Starting it
// prepares them (the boss strategy opens the fight's window), shows the inventory bar and registers it with
// the tool service, and gives the hint button the boss hint (CommandHintMonster); deactivating it takes the
// bar away again. When the boss dies (the registry's onKillBoss) it reports MONSTER ended to the location
// session, held weakly. The fight itself is the boss strategy's (puzzles/boss).
#pragma once

#include <memory>
#include <vector>

#include "location/IGameSession.h"
#include "location/IListenerBossStrategy.h"
#include "location/IListenerStateLocation.h"
#include "location/IStateLocation.h"
#include "location/LocationItem.h"

namespace engine {
class Node;
}
class InterfaceLocationPart;

class MonsterGameSession : public IGameSession, public IStateLocation, public IListenerBossStrategy {
public:
    // items: the room's items; only boss zones are kept, in order.
    MonsterGameSession(engine::Node* gameLayer, engine::Node* roomNode,
                       const std::vector<LocationItem>& items, std::shared_ptr<InterfaceLocationPart> hud,
                       std::shared_ptr<IListenerStateLocation> listener);
    ~MonsterGameSession() override;

    bool tryZoom() override { return false; }
    bool tryUnZoom() override { return false; }
    bool tryStartGameSession() override;
    void activateState() override;
    void deactivateState() override;
    bool tryExecuteHint() override { return false; }
    StateLocation getStateLocation() const override { return StateLocation::MONSTER; }
    void onKillBoss() override;

    const std::vector<LocationItem>& getItems() const { return items_; }

private:
    engine::Node* gameLayer_;
    engine::Node* roomNode_;
    std::vector<LocationItem> items_;
    std::shared_ptr<InterfaceLocationPart> hud_;
    std::weak_ptr<IListenerStateLocation> listener_;
};
