/*
 * Runs a room's boss state over the boss zones picked from its items. Starting readies the zones
 * and registers the inventory bar with the tool service; activation and deactivation are passed on
 * to each zone, and deactivation also undoes the registration. The boss's death is passed to the
 * location session if that still lives.
 */
#include "encounters/MonsterGameSession.h"

#include "app/ServiceProvider.h"
#include "encounters/CommandHintMonster.h"
#include "inventory/ListTools.h"
#include "location/InterfaceLocationPart.h"
#include "location/RegistryComponent.h"

MonsterGameSession::MonsterGameSession(engine::Node* gameLayer, engine::Node* roomNode,
                                       const std::vector<LocationItem>& items,
                                       std::shared_ptr<InterfaceLocationPart> hud,
                                       std::shared_ptr<IListenerStateLocation> listener)
    : gameLayer_(gameLayer), roomNode_(roomNode), hud_(std::move(hud)), listener_(listener) {
    for (const LocationItem& item : items)
        if (item.getTypePreparator() == IPreparerDesc::kPreparatorBoss) items_.push_back(item);
}

MonsterGameSession::~MonsterGameSession() = default;

bool MonsterGameSession::tryStartGameSession() {
    for (LocationItem& item : items_) item.onInitLocation(roomNode_);
    std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools();
    if (bar) bar->init(gameLayer_);
    if (hud_) hud_->setCommandHint(std::make_shared<CommandHintMonster>());
    // The bar starts listening to the tool service only after its init on the game layer;
    // deactivateState() takes the registration back.
    if (bar)
        if (std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService())
            tools->addListener(bar);
    return true;
}

void MonsterGameSession::activateState() {
    for (LocationItem& item : items_) item.onActivate();
}

void MonsterGameSession::deactivateState() {
    for (LocationItem& item : items_) item.onDeactivate();
    std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools();
    if (!bar) return;
    // The bar leaves the tool service before it is removed, so the service no longer holds it as a
    // listener when it goes.
    if (std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService())
        tools->removeListener(bar);
    bar->remove();
}

void MonsterGameSession::onKillBoss() {
    if (std::shared_ptr<IListenerStateLocation> listener = listener_.lock())
        listener->onEndStateLocation(StateLocation::MONSTER);
}
