/*
 * Finds the current scenario action and passes the hint to the first party able to answer it.
 * executeHint runs through these parties in a fixed order and returns after the first match, so
 * moving a branch changes who answers. The level, room and services are fetched through
 * ServiceProvider on each call, and a missing game or user service yields level 0 or an empty room
 * id.
 */
#include "hints/ServiceScenarioHintImpl.h"

#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "hints/HelperApply.h"
#include "hints/HelperServiceScenarioHintImpl.h"
#include "hints/HintCooldown.h"
#include "hints/RegistryHintCommand.h"
#include "hints/RouteHint.h"
#include "hints/ZoomZoneState.h"

namespace {
int currentLevel() {
    std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService();
    return game ? game->getCurrentLevelNumber() : 0;
}

std::string currentRoom() {
    std::shared_ptr<IUserService> user = ServiceProvider::getInstance().getUserService();
    return user ? user->getCurrentLocationID() : std::string();
}
}  // namespace

DescriptorAction ServiceScenarioHintImpl::getCurrentHintAction() const {
    const int level = currentLevel();
    for (const std::shared_ptr<ScenarioData>& data : DataGame::Instance().getScenarioData()) {
        // The first scenario with the current level number decides; a later one with the same
        // number is not consulted.
        if (!data || data->levelNumber != level) continue;
        std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
        return HelperServiceScenarioHintImpl::getCurrentActionDescriptor(data->actions, db.get());
    }
    return HelperServiceScenarioHintImpl::none();
}

// When an open window answers without an installed executor, ZoomZoneState asks the scenario hint
// service for the current action again, so getCurrentHintAction must stay a plain query that never
// starts a hint.
void ServiceScenarioHintImpl::executeHint(engine::Node* gameLayer, engine::Node* backButton) const {
    const DescriptorAction action = getCurrentHintAction();
    if (action.type == TypeAction::NONE) return;
    const std::string room = currentRoom();

    // The registry keeps weak pointers, so a command whose puzzle is gone comes back null and the
    // hint falls through to the next branch.
    if (std::shared_ptr<IHintCommand> command = RegistryHintCommand::Instance().get(action.idModalZoomZone)) {
        command->executeHint(gameLayer, backButton, action);
        return;
    }
    if (action.strategy) {
        action.strategy->executeHint(gameLayer, backButton);
        return;
    }
    ZoomZoneState& windows = ZoomZoneState::Instance();
    // Checked before the rooms are compared, because an open window has to answer in either case.
    if (windows.isOpen()) {
        // In the action's room the window shows its own step; elsewhere it points the way out of it.
        windows.executeHint(windows.getZoomZoneId());
        return;
    }
    if (action.roomId == room) {
        // Only a hint that showed something costs the player the cooldown.
        if (HelperApply::applyEffectToNodeOnGameLayer(gameLayer, action.nodeNameForOpenZoomZone))
            HintCooldown::start();
        return;
    }
    // Both lambdas copy the raw node pointers, which is enough because show calls them before it
    // returns.
    RouteHint::show(
        room, action.roomId, currentLevel(),
        [backButton, gameLayer] { return HelperApply::applyBtnBackEffect(backButton, gameLayer); },
        [gameLayer](const std::string& node) { return HelperApply::applyEffectToNodeOnGameLayer(gameLayer, node); });
}
