/*
 * Builds a keypad zone from its XML element and runs it in the room. The factory checks the
 * content and falls back to a NullStrategyZoomZone when a required part is wrong. The strategy
 * then reads the zone's boolean in the save store twice over: initZoomZone uses it to hide nodes
 * in the room, and execute uses it to choose between travelling on and opening the keypad window.
 * initZoomZone has to run before execute, because it supplies the layer that the window's
 * initializer receives.
 */
#include "puzzles/type_text_and_if_right_open_location/StrategyTypeTextAndIfRightOpenLocation.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "navigation/GameServiceImpl.h"
#include "navigation/IGameService.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/ZoneContentReferences.h"
#include "puzzles/type_text_and_if_right_open_location/FieldInitializerTypeText.h"
#include "windows/IModal.h"

StrategyTypeTextAndIfRightOpenLocation::StrategyTypeTextAndIfRightOpenLocation(KeypadData data,
                                                                               std::string locationId,
                                                                               std::vector<std::string> hides)
    : data_(std::move(data)), locationId_(std::move(locationId)), hides_(std::move(hides)) {}

void StrategyTypeTextAndIfRightOpenLocation::initZoomZone(engine::Node* zoneNode) {
    // Cleared first, so that an early return leaves no layer from an earlier room behind.
    layer_.reset();
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    if (!layer) return;
    layer_ = layer->shared_from_this();
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Nodes are only ever hidden here; an unsolved zone, or a missing save service, leaves the
    // room as it was loaded.
    if (db && db->getBooleanByKey(data_.zoneId)) Utility::setVisibility(hides_, layer, false);
}

void StrategyTypeTextAndIfRightOpenLocation::execute(std::shared_ptr<IModal> window) {
    ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<DBService> db = services.getDbService();
    // This test comes before the window check, so a solved zone travels on even with a null
    // window. The return holds also when there is no game service: a solved keypad never opens
    // again.
    if (db && db->getBooleanByKey(data_.zoneId)) {
        if (std::shared_ptr<IGameService> game = services.getGameService()) game->goNextLocation(locationId_);
        return;
    }
    if (!window) return;
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The members are passed without a move, because each tap on an unsolved zone builds a new
    // initializer from them. The locked layer stays alive during the call and is null if the room
    // is gone.
    window->setFieldInitializerByTag(std::make_shared<FieldInitializerTypeText>(data_, hides_, layer.get(), window),
                                     kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyTypeTextAndIfRightOpenLocation::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    KeypadData data;
    if (!KeypadData::read(node, zoneId, data)) return std::make_shared<NullStrategyZoomZone>();
    std::string locationId;
    if (!requireContentAttribute(node, "locationid", locationId)) return std::make_shared<NullStrategyZoomZone>();
    if (locationId.empty()) {
        reportContentError(node, "\"locationid\" is empty: the keypad must lead somewhere");
        return std::make_shared<NullStrategyZoomZone>();
    }
    // A missing list is an error while an empty one is accepted, so a keypad that hides nothing
    // has to say so.
    const XmlNode* hidesList = firstChildElement(node, "hides");
    if (!hidesList) {
        reportContentError(node, "the keypad needs a \"hides\" child (it may be empty)");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::vector<std::string> hides;
    for (const XmlNode* item = firstChildElement(hidesList, "hide_if_passed"); item; item = nextSiblingElement(item)) {
        std::string path;
        if (!requireContentAttribute(item, "path", path)) return std::make_shared<NullStrategyZoomZone>();
        // An item without "path" rejects the whole keypad, but an empty path is only skipped: "a",
        // "", "b" gives hides of "a" and "b".
        if (path.empty()) continue;
        // Must come before the push_back, which moves the path away.
        noteRoomNode(item, path);
        hides.push_back(std::move(path));
    }
    // The end location is a special id, so it is not noted as a reference to a room.
    if (locationId != GameServiceImpl::kEndLocation) noteContentReference(node, ContentReferenceKind::Room, locationId);
    return std::make_shared<StrategyTypeTextAndIfRightOpenLocation>(std::move(data), std::move(locationId),
                                                                    std::move(hides));
}
