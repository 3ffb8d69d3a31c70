/*
 * Decides who answers a hint: the subclass, an open window or the route, tried in that order.
 */
#include "hints/HintOnRoomCommand.h"

#include "app/ServiceProvider.h"
#include "hints/HelperEffect.h"
#include "hints/RouteHint.h"
#include "hints/ZoomZoneState.h"

void HintOnRoomCommand::executeHint(engine::Node* gameLayer, engine::Node* backButton,
                                    const DescriptorAction& action) {
    const ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<IUserService> user = services.getUserService();
    // Without a user service the room is an empty string, which matches only an action whose
    // roomId is empty too.
    const std::string currentRoom = user ? user->getCurrentLocationID() : std::string();
    if (action.roomId == currentRoom) {
        executeWhenRoomIdAsNeed(gameLayer, backButton, action);
        return;
    }
    // Reached only outside the action's room; inside it the subclass answers even while a window
    // is open.
    ZoomZoneState& windows = ZoomZoneState::Instance();
    if (windows.isOpen()) {
        windows.executeHint(windows.getZoomZoneId());
        return;
    }
    std::shared_ptr<IGameService> game = services.getGameService();
    // The two callbacks let the route choose between the back button and a node of the room.
    RouteHint::show(
        currentRoom, action.roomId, game ? game->getCurrentLevelNumber() : 0,
        [backButton] { return HelperEffect::applyBtnBackEffect(backButton); },
        [gameLayer](const std::string& node) { return HelperEffect::applyEffectToNodeOnGameLayer(gameLayer, node); });
}
