/*
 * Sets a room up for play from its own copy of the room's record. onInitLocation() empties the
 * component registry, builds the room node and the HUD, creates the session over them, then adds
 * the tool list, the music and the zoom component. The session is started last, when all of these
 * are in place.
 */
#include "location/LocationDesc.h"

#include "app/ServiceProvider.h"
#include "engine/app/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "inventory/ListTools.h"
#include "location/ComponentZoom.h"
#include "location/GameSession.h"
#include "location/InterfaceLocationPart.h"
#include "location/PanZoomLayer.h"
#include "location/RegistryComponent.h"
#include "location/WrapperComponent.h"

LocationDesc::LocationDesc(const LocationData& record) : record_(record) {}

void LocationDesc::onInitLocation(engine::Node* root, PanZoomLayer* layer) {
    RegistryComponent& registry = RegistryComponent::Instance();
    const ServiceProvider& services = ServiceProvider::getInstance();
    // The registry outlives the room and registering only appends, so wrappers left from the
    // previous room would go on receiving this room's state changes.
    registry.removeComponents();

    if (record_.needResetHistory)
        if (auto history = services.getHistoryService()) history->clearHistory();

    hud_ = std::make_shared<InterfaceLocationPart>(kInterfaceLayout);

    std::shared_ptr<engine::Node> room = engine::LayoutReader::createNode(record_.path);
    if (!room) {
        // Logged by the reader. The room is played on an empty picture, so its controls still work.
        engine::log("room \"%s\": its layout \"%s\" cannot be built", record_.id.c_str(),
                    record_.path.c_str());
        room = engine::Node::create();
    }
    if (!record_.animationFon.empty()) {
        if (std::shared_ptr<engine::Timeline> timeline =
                engine::LayoutReader::createTimeline(record_.animationFon)) {
            room->runAction(timeline);
            timeline->gotoFrameAndPlay(0, record_.isCycle);
        }
    }
    // A plain pointer: after this function returns, it relies on the layer holding the room as its
    // child.
    roomNode_ = room.get();
    registry.registryGameLayer(roomNode_);
    if (layer) layer->addChild(room);

    // Builds the HUD's nodes before the session is handed the HUD; until this call its getters
    // return null.
    hud_->init(root);

    auto session = std::make_shared<GameSession>(layer, roomNode_, hud_, record_);
    gameSession_ = session;

    registry.registryComponent(std::make_shared<ListTools>());

    if (auto sound = services.getSoundService()) {
        sound->onStartNextLocation();
        sound->pushBackgroundMusic(record_.fonMusic);
    }

    componentZoom_ = std::make_shared<ComponentZoom>(session);
    componentZoom_->init(layer ? layer->getParent() : root);
    registry.registryComponent(std::make_shared<WrapperComponent>(
        componentZoom_, std::vector<StateLocation>{StateLocation::HIDDEN_OBJECT}));

    session->tryStartGameSession();
}
