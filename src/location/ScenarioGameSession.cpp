/*
 * Starts and runs the exploration state of a room on its own copies of the room's items. Starting
 * comes first: it prepares the items on the room node, hands their node names to the idle-player
 * listener, gives the HUD its hint command and hooks the inventory bar up. Activation and
 * deactivation then only pass through the same item list, in order. The database, hints, HUD, bar
 * and tools are optional, and a missing one skips just its own step.
 */
#include "location/ScenarioGameSession.h"

#include "app/GlobalTimer.h"
#include "app/ServiceProvider.h"
#include "engine/core/Node.h"
#include "hints/CommandHint.h"
#include "hints/ListenerUserActionImpl.h"
#include "inventory/ListTools.h"
#include "location/InterfaceLocationPart.h"
#include "location/RegistryComponent.h"

ScenarioGameSession::ScenarioGameSession(engine::Node* gameLayer, engine::Node* roomNode,
                                         const std::vector<LocationItem>& items,
                                         std::shared_ptr<InterfaceLocationPart> hud)
    : gameLayer_(gameLayer), roomNode_(roomNode), hud_(std::move(hud)) {
    // Boss zones are dropped here, so no later loop in this class prepares, activates or watches
    // them.
    for (const LocationItem& item : items)
        if (item.getTypePreparator() != IPreparerDesc::kPreparatorBoss) items_.push_back(item);
}

ScenarioGameSession::~ScenarioGameSession() = default;

bool ScenarioGameSession::tryStartGameSession() {
    const ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<DBService> db = services.getDbService();
    // The flag is stored before the hint is requested, so later rooms skip this block. Without a
    // database nothing can record the showing, and no hint appears.
    if (db && !db->getBooleanByKey(kHintShowedKey)) {
        db->setBooleanByKey(kHintShowedKey, true);
        // The hint goes on the room node's grandparent, or gets null when the room node or its
        // parent is missing.
        engine::Node* parent = roomNode_ ? roomNode_->getParent() : nullptr;
        if (auto hints = services.getHintService())
            hints->showHintWithTime(kStartHint, parent ? parent->getParent() : nullptr, kStartHintSeconds);
    }

    std::vector<std::string> names;
    names.reserve(items_.size());
    for (LocationItem& item : items_) {
        item.onInitLocation(roomNode_);
        names.push_back(item.getNodeName());
    }

    // The markers are put on the room's items, so the listener watches the room node (the node whose
    // direct children the item names are).
    listenerUserAction_ = std::make_shared<ListenerUserActionImpl>(std::move(names));
    listenerUserAction_->init(roomNode_);
    GlobalTimer::Instance().addTimer(listenerUserAction_);

    if (hud_) hud_->setCommandHint(std::make_shared<CommandHint>());

    // The bar must be registered before the session starts, because it is looked up only here.
    if (std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools()) {
        bar->init(gameLayer_);
        if (auto tools = services.getToolService()) tools->addListener(bar);
    }
    return true;
}

void ScenarioGameSession::activateState() {
    for (LocationItem& item : items_) item.onActivate();
}

void ScenarioGameSession::deactivateState() {
    for (LocationItem& item : items_) item.onDeactivate();
}
