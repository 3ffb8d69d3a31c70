/*
 * Runs one tool puzzle played straight in the room, solved by the player's drop or by a hint. Both
 * ways lead to the same routine, which writes the save key, uses up the tool and starts the
 * animation; the last frame changes the room and then tells the strategy listeners. A running
 * animation or a set save key turns further drops and hints away.
 */
#include "puzzles/apply_tool_on_location/ListenerListToolsForApplyToolOnLocation.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "hints/HelperApply.h"
#include "hints/HintCooldown.h"
#include "hints/ZoomZoneState.h"
#include "puzzles/steps/AnimationOnce.h"
#include "windows/CacheWindow.h"

namespace {

// A null node gives an empty pointer, which later locks to null just as a destroyed node does, so
// the users below test a single case.
std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}

bool applied(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(key);
}

}  // namespace

ListenerListToolsForApplyToolOnLocation::ListenerListToolsForApplyToolOnLocation(
    std::string zoneId, ApplyToolOnLocationDesc desc, engine::Node* zoneNode, engine::Node* roomLayer,
    std::vector<std::weak_ptr<IListenerStrategy>> strategyListeners)
    : zoneId_(std::move(zoneId)),
      desc_(std::move(desc)),
      zoneNode_(watch(zoneNode)),
      roomLayer_(watch(roomLayer)),
      strategyListeners_(std::move(strategyListeners)) {}

bool ListenerListToolsForApplyToolOnLocation::onTouchAndReturnTrueIfWillHandle(engine::Node* node,
                                                                               const std::string& toolId) {
    if (!node || CacheWindow::Instance().isOpen() || toolId != desc_.toolId) return false;
    if (playing_ || applied(zoneId_)) return false;
    std::shared_ptr<engine::Node> zone = zoneNode_.lock();
    if (!zone || !zone->isVisibleInTree()) return false;
    // The drop point is the centre of the dragged copy's box: a copy spanning x 100 to 180 counts
    // as x 140, and merely overlapping the zone is not enough.
    const engine::Rect copy = node->getWorldBoundingBox();
    const engine::Vec2 finger{copy.getMidX(), copy.getMidY()};
    if (!zone->getWorldBoundingBox().containsPoint(finger)) return false;
    playOnHit();
    return true;
}

void ListenerListToolsForApplyToolOnLocation::playOnHit() {
    std::shared_ptr<engine::Node> layer = roomLayer_.lock();
    // Set before play(), because the last-frame callback may run inside that call and clears the
    // flag; set afterwards, it would stay true and refuse later drops.
    playing_ = true;
    // The callback holds the listener weakly. If the listener is dropped during the animation, the
    // tree is still hidden but the room and the strategy listeners are left alone; with the key
    // already saved, the next visit shows the solved room.
    std::weak_ptr<ListenerListToolsForApplyToolOnLocation> self = weak_from_this();
    auto onLastFrame = [self](engine::Node* tree) {
        if (tree) tree->setVisible(false);
        std::shared_ptr<ListenerListToolsForApplyToolOnLocation> listener = self.lock();
        if (!listener) return;
        listener->playing_ = false;
        // The room changes before the strategy listeners are told, so whatever they open finds it
        // in its solved state.
        listener->onFinish();
        Utility::safeIterateOverVectorWeakPtr(
            listener->strategyListeners_,
            [](const std::shared_ptr<IListenerStrategy>& l) { l->onPassStrategy(); });
    };
    // The save key and the tool go first: an animation that cannot play ends at once, inside play().
    const ServiceProvider& services = ServiceProvider::getInstance();
    if (auto db = services.getDbService()) db->setBooleanByKey(zoneId_, true);
    if (auto tools = services.getToolService())
        if (std::shared_ptr<ToolItem> tool = tools->getToolItemByID(desc_.toolId)) tools->tryApply(tool);
    AnimationOnce::play(layer.get(), layer.get(), desc_.animation, kAnimationZOrder, kAnimationLocalZOrder,
                        std::move(onLastFrame), "zone " + zoneId_);
}

void ListenerListToolsForApplyToolOnLocation::onFinish() {
    std::shared_ptr<engine::Node> layer = roomLayer_.lock();
    if (!layer) return;
    Utility::setVisibility(desc_.shownPaths, layer.get(), true);
    Utility::setVisibility(desc_.hiddenPaths, layer.get(), false);
}

void ListenerListToolsForApplyToolOnLocation::executeWhenRoomIdAsNeed(engine::Node* gameLayer,
                                                                      engine::Node* /*backButton*/,
                                                                      const DescriptorAction& /*action*/) {
    // With a window open the hint belongs to that window's zone, so it is passed on and this room
    // puzzle stays untouched.
    ZoomZoneState& windows = ZoomZoneState::Instance();
    if (windows.isOpen()) {
        windows.executeHint(windows.getZoomZoneId());
        return;
    }
    if (playing_ || applied(zoneId_)) return;
    // A hint never does what the player could not: drop a tool they hold on a node they see.
    std::shared_ptr<engine::Node> zone = zoneNode_.lock();
    if (!zone || !zone->isVisibleInTree()) return;
    const ServiceProvider& services = ServiceProvider::getInstance();
    std::shared_ptr<ToolService> tools = services.getToolService();
    // Both answers point at the thing to do, so both start the cooldown.
    if (tools && tools->canApply(desc_.toolId)) {
        playOnHit();
        HintCooldown::start();
        return;
    }
    // Without the tool the hint only points at where it will go.
    if (HelperApply::applyEffectToNodeOnGameLayer(gameLayer, zone->getName())) HintCooldown::start();
}
