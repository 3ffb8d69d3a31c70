/*
 * Runs a door zone from two stored flags, the zone's own and one kept under the animation's path.
 * The factory turns the zone's XML into a strategy. initZoomZone makes the room match the flags
 * and remembers its layer, on which execute relies afterwards. While the zone is unsolved, execute
 * opens the close-up with a new initializer; once solved, it leads to the other location, playing
 * the door animation in the room until that flag is set.
 */
#include "puzzles/apply_tool_and_open_door/StrategyApplyToolAndOpenDoor.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "navigation/GameServiceImpl.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/apply_tool_and_open_door/FieldInitializerApplyToolAndOpenDoor.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "puzzles/steps/ZoneNodeReferences.h"
#include "windows/CacheWindow.h"
#include "windows/IModal.h"

namespace {

// Holds the open-window flag while the door animation plays. Owned by the animation's last-frame callback,
// so it goes with the timeline: if the animation is torn down before its end, the flag is cleared all the
// same instead of leaving every zone of the next room dead.
class DoorAnimationLock {
public:
    DoorAnimationLock() { CacheWindow::Instance().setOpen(true); }
    ~DoorAnimationLock() { release(); }
    DoorAnimationLock(const DoorAnimationLock&) = delete;
    DoorAnimationLock& operator=(const DoorAnimationLock&) = delete;
    // Runs from the last-frame callback and again from the destructor. held_ makes the second call
    // do nothing, so it cannot clear an open flag that a window has set in the meantime.
    void release() {
        if (!held_) return;
        held_ = false;
        CacheWindow::Instance().setOpen(false);
    }

private:
    bool held_ = true;
};

// Drops null steps, because initZoomZone dereferences each step without a check, and orders the
// rest by number.
StrategyApplyToolAndOpenDoor::Steps sorted(StrategyApplyToolAndOpenDoor::Steps steps) {
    std::erase(steps, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps);
    return steps;
}

}  // namespace

StrategyApplyToolAndOpenDoor::StrategyApplyToolAndOpenDoor(std::string zoneId, std::string locationId,
                                                           std::string doorNode, std::string animationPath,
                                                           Steps steps)
    : zoneId_(std::move(zoneId)),
      locationId_(std::move(locationId)),
      doorNode_(std::move(doorNode)),
      animationPath_(std::move(animationPath)),
      steps_(sorted(std::move(steps))) {}

void StrategyApplyToolAndOpenDoor::initZoomZone(engine::Node* zoneNode) {
    // Cleared first, so a call without a parent node does not leave the strategy pointing at an
    // earlier room.
    layer_.reset();
    playing_.reset();
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    if (!layer) return;
    layer_ = layer->shared_from_this();
    const bool solved = ToolStepSlot::flag(zoneId_);
    for (const auto& step : steps_) {
        // The zone's flag outweighs the steps' own. With two steps, the first done and the zone
        // unsolved, the first hides its closed items and shows its new ones while the second does
        // the opposite; once the zone is solved both look done.
        const bool done = solved || ToolStepSlot::isDone(step);
        Utility::setVisibility(step->closedItemsAfterAction, layer, !done);
        Utility::setVisibility(step->visibleNowItems, layer, done);
    }
    if (!doorNode_.empty()) Utility::setVisibility({doorNode_}, layer, solved);
}

void StrategyApplyToolAndOpenDoor::execute(std::shared_ptr<IModal> window) {
    if (!ToolStepSlot::flag(zoneId_)) {
        // A window is needed only for the unsolved zone; a solved one goes on without it.
        if (!window) return;
        std::shared_ptr<engine::Node> layer = layer_.lock();
        auto initializer = std::make_shared<FieldInitializerApplyToolAndOpenDoor>(
            zoneId_, locationId_, doorNode_, steps_, window, layer.get());
        window->setFieldInitializerByTag(initializer, kInitializerTag);
        window->tryOpen();
        return;
    }
    // The weak pointer lives as long as the animation node does, so another tap meanwhile neither
    // starts a second animation nor changes the location twice.
    if (!playing_.expired()) return;
    if (animationPath_.empty() || ToolStepSlot::flag(animationPath_)) {
        goThroughTheDoor();
        return;
    }
    std::shared_ptr<engine::Node> layer = layer_.lock();
    engine::ContentError error;
    std::shared_ptr<engine::Node> animation = engine::LayoutReader::createNode(animationPath_, &error);
    // Tried only when the node was created, so a failure of the node is the one left in error for
    // the log.
    std::shared_ptr<engine::Timeline> timeline =
        animation ? engine::LayoutReader::createTimeline(animationPath_, &error) : nullptr;
    if (!layer || !timeline) {
        // Nothing to watch: the door opens without its animation rather than not at all.
        if (!timeline) engine::log("zone %s: %s", zoneId_.c_str(), error.toString().c_str());
        // With the flag set, later taps take the short way above and do not try to load the
        // animation again.
        ToolStepSlot::setFlag(animationPath_);
        goThroughTheDoor();
        return;
    }
    layer->addChild(animation, kAnimationZOrder);
    playing_ = animation;
    // The lock cannot be copied, so the callback holds it through a shared pointer.
    auto lock = std::make_shared<DoorAnimationLock>();
    // The strings are captured by value and this is not, so the callback does not depend on the
    // strategy still being alive.
    timeline->setLastFrameCallFunc([lock, animationPath = animationPath_, locationId = locationId_] {
        // Released before the location changes, so the next room does not start under the flag.
        // The animation's flag is set only here, at the last frame: an animation torn down earlier
        // plays again at the next solved tap.
        lock->release();
        ToolStepSlot::setFlag(animationPath);
        if (std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService())
            game->goNextLocation(locationId);
    });
    animation->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void StrategyApplyToolAndOpenDoor::goThroughTheDoor() const {
    if (std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService())
        game->goNextLocation(locationId_);
}

std::shared_ptr<IStrategyZoomZone> FactoryApplyToolAndOpenDoor::createStrategy(const rapidxml::xml_node<>* node,
                                                                               const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": apply_tool_and_open_door needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string locationId;
    std::string doorNode;
    bool complete = requireContentAttribute(node, "door_in_location_id", locationId);
    // The call stands left of &&, so the second attribute is checked even when the first is
    // missing.
    complete = requireContentAttribute(node, "node_name", doorNode) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    std::string animationPath = attributeOr(node, "animation_path");
    // The end location is a special value rather than a room, so it is not noted as a room
    // reference.
    if (locationId != GameServiceImpl::kEndLocation)
        noteContentReference(node, ContentReferenceKind::Room, locationId);
    noteContentReference(node, ContentReferenceKind::Layout, animationPath);
    if (!doorNode.empty()) ZoneNodeReferences::noteRoomNode(node, doorNode);
    return std::make_shared<StrategyApplyToolAndOpenDoor>(zoneId, std::move(locationId), std::move(doorNode),
                                                          std::move(animationPath),
                                                          LoaderDependenciesHelper::getDependenciesFromNode(node));
}

std::vector<XmlVocabulary> FactoryApplyToolAndOpenDoor::parameterVocabulary() const {
    // Lists the attributes createStrategy reads; a new one has to be added in both places.
    static constexpr XmlElementRule kParameters[] = {{"", "*", "door_in_location_id node_name animation_path"}};
    return {XmlVocabulary(kParameters), LoaderDependenciesHelper::stepVocabulary()};
}
