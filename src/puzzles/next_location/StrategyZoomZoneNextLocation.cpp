/*
 * Leads the player to another location, with an opening animation on the way if one is named.
 * initZoomZone supplies the layer, and without it execute leaves at once. When the animation does
 * play, the callback on its last frame stores the solved flag and navigates, so execute itself
 * returns long before the player moves. That flag then makes later taps skip the animation and
 * later visits show its final picture.
 */
#include "puzzles/next_location/StrategyZoomZoneNextLocation.h"

#include "navigation/GameServiceImpl.h"

#include "app/ServiceProvider.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "puzzles/NullStrategyZoomZone.h"

StrategyZoomZoneNextLocation::StrategyZoomZoneNextLocation(std::string nextLocationId,
                                                           std::string animationPath, std::string zoneId,
                                                           bool throughCutscene)
    : nextLocationId_(std::move(nextLocationId)),
      animationPath_(std::move(animationPath)),
      zoneId_(std::move(zoneId)),
      throughCutscene_(throughCutscene) {}

void StrategyZoomZoneNextLocation::initZoomZone(engine::Node* zoneNode) {
    animationLayer_.reset();
    playing_.reset();
    if (zoneNode && zoneNode->getParent()) animationLayer_ = zoneNode->getParent()->shared_from_this();
    // Comes after the layer is set, because it reads animationLayer_ and returns without one.
    showOpenedIfPassed();
}

// A door once opened stays open: every later visit shows its animation's last frame.
void StrategyZoomZoneNextLocation::showOpenedIfPassed() {
    std::shared_ptr<engine::Node> layer = animationLayer_.lock();
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (!layer || animationPath_.empty() || !db || !db->getBooleanByKey(zoneId_)) return;
    std::shared_ptr<engine::Node> animation = engine::LayoutReader::createNode(animationPath_);
    std::shared_ptr<engine::Timeline> timeline =
        animation ? engine::LayoutReader::createTimeline(animationPath_) : nullptr;
    if (!timeline) return;  // logged by the reader; the room shows as its layout has it
    if (layer->getChildByName(animation->getName())) return;  // still there from the opening itself
    layer->addChild(animation, kAnimationZOrder);
    animation->runAction(timeline);
    // No last-frame callback is set on this timeline, so jumping to the end only poses the nodes
    // and does not send the player on.
    timeline->gotoFrameAndPause(timeline->getDuration());
}

void StrategyZoomZoneNextLocation::execute(std::shared_ptr<IModal> /*window*/) {
    if (!playing_.expired()) return;
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Without a save service the zone counts as unsolved, so a named animation plays again, while
    // an empty path still leads on directly.
    if ((db && db->getBooleanByKey(zoneId_)) || animationPath_.empty()) {
        goNext();
        return;
    }
    std::shared_ptr<engine::Node> layer = animationLayer_.lock();
    engine::ContentError error;
    std::shared_ptr<engine::Node> animation = engine::LayoutReader::createNode(animationPath_, &error);
    // The timeline is built only if the node was, so a null timeline stands for either failure and
    // one test below covers both.
    std::shared_ptr<engine::Timeline> timeline =
        animation ? engine::LayoutReader::createTimeline(animationPath_, &error) : nullptr;
    if (!layer || !timeline) {
        if (!timeline) engine::log("zone %s: %s", zoneId_.c_str(), error.toString().c_str());
        // The zone is marked solved here as well, so the next tap takes the short way above
        // instead of trying the same layout again.
        if (db) db->setBooleanByKey(zoneId_, true);
        goNext();
        return;
    }
    layer->addChild(animation, kAnimationZOrder);
    playing_ = animation;
    animation->runAction(timeline);
    // Copies are taken because the callback must not use this: the strategy may be gone when the
    // last frame comes. For the same reason the callback repeats the choice made in goNext instead
    // of calling it.
    const std::string zoneId = zoneId_;
    const std::string nextLocationId = nextLocationId_;
    const bool throughCutscene = throughCutscene_;
    timeline->setLastFrameCallFunc([zoneId, nextLocationId, throughCutscene] {
        // The flag is written before navigation starts, so it is already in the store when the
        // game turns to the next location.
        if (std::shared_ptr<DBService> store = ServiceProvider::getInstance().getDbService()) {
            store->setBooleanByKey(zoneId, true);
        }
        if (std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService()) {
            if (throughCutscene)
                game->goNextLocationThroughCutscene(nextLocationId);
            else
                game->goNextLocation(nextLocationId);
        }
    });
    // Playback starts last, with the callback already in place, so even a very short animation
    // cannot end unnoticed.
    timeline->gotoFrameAndPlay(0, false);
}

// The way on when no animation runs. Without a game service the tap has no effect.
void StrategyZoomZoneNextLocation::goNext() const {
    if (std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService()) {
        if (throughCutscene_)
            game->goNextLocationThroughCutscene(nextLocationId_);
        else
            game->goNextLocation(nextLocationId_);
    }
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyZoomZoneNextLocation::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    std::string nextLocationId;
    std::string animationPath;
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": next_location needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    bool complete = requireContentAttribute(node, "next_location_id", nextLocationId);
    // Both attributes are checked even if the first is missing, because the call stands left of
    // &&.
    complete = requireContentAttribute(node, "animation_path", animationPath) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    // The end marker is a valid target but is not noted as a reference to a room.
    if (nextLocationId != GameServiceImpl::kEndLocation)
        noteContentReference(node, ContentReferenceKind::Room, nextLocationId);
    noteContentReference(node, ContentReferenceKind::Layout, animationPath);
    const std::string through = attributeOr(node, "through_cutscene");
    // The match is exact, so "True" or "yes" leaves the cutscene out.
    return std::make_shared<StrategyZoomZoneNextLocation>(std::move(nextLocationId), std::move(animationPath),
                                                          zoneId, through == "1" || through == "true");
}

std::vector<XmlVocabulary> FactoryStrategyZoomZoneNextLocation::parameterVocabulary() const {
    // These names repeat the attributes createStrategy reads, so a new attribute has to be added
    // in both places.
    static constexpr XmlElementRule kParameters[] = {{"", "*", "next_location_id animation_path through_cutscene"}};
    return {XmlVocabulary(kParameters)};
}
