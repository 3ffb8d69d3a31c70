/*
 * Builds a lock with its wheels, hands them to the window and decides by the stored solved flag
 * what a tap does. initZoomZone must run before execute, because it makes the objects that execute
 * registers with the window. Turns travel from wheel to lock through the listener link made there,
 * and the lock itself sets the flag that execute reads at the next tap.
 */
#include "puzzles/input_by_buttons/StrategyForInputTextByButton.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "navigation/GameServiceImpl.h"
#include "navigation/IGameService.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/ZoneContentReferences.h"
#include "puzzles/input_by_buttons/ButtonForInputDigit.h"
#include "puzzles/input_by_buttons/ListenerInputButton.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "windows/IModal.h"

StrategyForInputTextByButton::StrategyForInputTextByButton(std::string zoneId, std::string codeKey,
                                                           std::string nextLocationId,
                                                           std::vector<std::string> visibleItems)
    : zoneId_(std::move(zoneId)),
      codeKey_(std::move(codeKey)),
      nextLocationId_(std::move(nextLocationId)),
      visibleItems_(std::move(visibleItems)) {}

void StrategyForInputTextByButton::initZoomZone(engine::Node* zoneNode) {
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    // The lock comes before the wheels because each of them registers it. They hold it only
    // weakly, so lock_ has to keep it alive.
    lock_ = std::make_shared<ListenerInputButton>(zoneId_, codeKey_, layer, visibleItems_);
    for (int i = 0; i < ListenerInputButton::kWheels; ++i) {
        wheels_[i] = std::make_shared<ButtonForInputDigit>(kArrows[i][0], kArrows[i][1], i);
        wheels_[i]->addListener(lock_);
    }
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // The lock shows these items only at the moment it opens, so a later visit has to show them
    // again from the stored flag.
    if (layer && db && db->getBooleanByKey(zoneId_)) Utility::setVisibility(visibleItems_, layer, true);
}

void StrategyForInputTextByButton::execute(std::shared_ptr<IModal> window) {
    ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<DBService> db = services.getDbService();
    if (db && db->getBooleanByKey(zoneId_)) {
        if (std::shared_ptr<IGameService> game = services.getGameService()) game->goNextLocation(nextLocationId_);
        return;
    }
    if (!window || !lock_) return;  // not initialised for this visit
    // The lock gets the window before it opens, since a match closes the window through this
    // reference.
    lock_->addZoomZone(window);
    window->setFieldInitializerByTag(lock_, kLockTag);
    for (int i = 0; i < ListenerInputButton::kWheels; ++i) window->setFieldInitializerByTag(wheels_[i], kWheelTags[i]);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyForInputTextByButton::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    std::string key;
    std::string nextLocationId;
    bool complete = requireContentAttribute(node, "key", key);
    if (!node) return std::make_shared<NullStrategyZoomZone>();
    // The call stands left of && so that a missing "key" does not skip the check of this
    // attribute.
    complete = requireContentAttribute(node, "next_location_id", nextLocationId) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    // Present but empty values are refused too. If both are empty, the message names only "key".
    if (key.empty() || nextLocationId.empty()) {
        reportContentError(node, key.empty() ? "\"key\" is empty: the lock needs the save key of its code"
                                             : "\"next_location_id\" is empty: the lock must lead somewhere");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::vector<std::string> visibleItems = LoaderDependenciesHelper::loadPaths(node, "visible_items");
    // kEndLocation is accepted as a target but not noted as a reference to a room.
    if (nextLocationId != GameServiceImpl::kEndLocation)
        noteContentReference(node, ContentReferenceKind::Room, nextLocationId);
    noteRoomNodes(node, visibleItems);
    // Both bounds are the wheel count: three wheels of one digit each enter exactly three
    // characters, so a code such as "1000" could not be matched.
    noteCodeRead(node, key, ListenerInputButton::kWheels, ListenerInputButton::kWheels);
    return std::make_shared<StrategyForInputTextByButton>(zoneId, std::move(key), std::move(nextLocationId),
                                                          std::move(visibleItems));
}
