#include "hints/HintOnRoomCommand.h"

#include "app/ServiceProvider.h"
#include "engine/core/Node.h"
#include "hints/ZoomZoneState.h"

namespace {
constexpr const char* kBackExit = "BACK_BTN";
}

void HintOnRoomCommand::executeHint(engine::Node* gameLayer, engine::Node* backButton,
                                    const DescriptorAction& action) {
    const ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<IUserService> user = services.getUserService();
    if (user && user->getCurrentLocationID() == action.roomId) {
        executeWhenRoomIdAsNeed(gameLayer, backButton, action);
    } else if (ZoomZoneState::Instance().isOpen()) {
        executeOpenWindowHint();
    } else {
        pointAtNextExit(gameLayer, backButton, action.roomId);
    }
}

void HintOnRoomCommand::executeOpenWindowHint() {
    ZoomZoneState& state = ZoomZoneState::Instance();
    if (!state.isOpen()) return;
    const std::string& zoneId = state.getZoomZoneId();
    std::shared_ptr<FieldInitializerForHint> initializer = state.getHintInitializer(zoneId);
    std::shared_ptr<IExecutorHint> executor = state.getHintExecutor(zoneId);
    if (initializer && executor) initializer->setExecutorHintAndExecute(executor);
}

void HintOnRoomCommand::pointAtNextExit(engine::Node* gameLayer, engine::Node* backButton,
                                        const std::string& targetRoom) {
    const ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<ServiceMap> map = services.getServiceMap();
    std::shared_ptr<IUserService> user = services.getUserService();
    std::shared_ptr<IGameService> game = services.getGameService();
    std::shared_ptr<IServiceHint> hints = services.getHintService();
    if (!map || !user || !game || !hints) return;
    const std::string current = user->getCurrentLocationID();
    const int level = game->getCurrentLevelNumber();
    std::vector<MapEntry> route = map->createPath(current, targetRoom, level);
    if (route.empty()) return;
    const std::string& next = route.front().roomId;
    const MapEntry entry = map->getMapEntryByRoomID(current, level);
    const PathEntry* exit = nullptr;
    for (const PathEntry& path : entry.paths)
        if (path.toRoomId == next) exit = &path;
    if (!exit) return;
    if (exit->nodeName == kBackExit) {
        if (backButton && backButton->getParent()) hints->hintAfterPlayerDelayed(backButton->getParent(), {backButton->getName()});
    } else if (gameLayer) {
        hints->hintAfterPlayerDelayed(gameLayer, {exit->nodeName});
    }
}
