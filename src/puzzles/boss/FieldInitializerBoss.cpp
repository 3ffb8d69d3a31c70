/*
 * Runs a fight that can outlast its window, driven from three sides: the window calls onInit and
 * onDestroy, the timer calls onTick, and the tool slot reports through onStart and onEnd.
 * recalculateState is where they meet: it registers the first undone step or, with none left,
 * winds the fight down. Progress lives in stored flags, the zone's key for the boss and depId for
 * each step, so a reopened window picks up where it was. Nodes and window are watched weakly and
 * locked at each use.
 */
#include "puzzles/boss/FieldInitializerBoss.h"

#include "app/GlobalTimer.h"
#include "app/Helper.h"
#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "inventory/ListTools.h"
#include "inventory/ListenerListTools.h"
#include "location/RegistryComponent.h"
#include "windows/IModal.h"
#include "windows/NullFIeildInitializer.h"

namespace {

// weak_from_this gives an empty reference for a node that no shared_ptr owns, where
// shared_from_this would throw.
std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}

bool flag(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Without a database service a flag reads as false: the boss counts as alive and the steps as
    // pending.
    return db && db->getBooleanByKey(key);
}

}  // namespace

FieldInitializerBoss::FieldInitializerBoss(std::string zoneId, int countdown, std::string animationPath,
                                           Steps steps, std::shared_ptr<IModal> window, engine::Node* roomNode,
                                           engine::Node* button, std::string sound)
    : zoneId_(std::move(zoneId)),
      countdown_(countdown),
      animationPath_(std::move(animationPath)),
      roomNode_(watch(roomNode)),
      window_(window),
      button_(watch(button)),
      sound_(std::move(sound)),
      steps_(std::move(steps)) {}

bool FieldInitializerBoss::isBossDead() const {
    return flag(zoneId_);
}

void FieldInitializerBoss::onInit(engine::Node* windowRoot) {
    windowRoot_ = watch(windowRoot);
    engine::Node* blood = windowRoot ? windowRoot->getChildByName(kBloodName) : nullptr;
    blood_ = watch(blood);
    // The count keeps running while the window is closed, so a reopened window must follow it:
    // with 7 left the node is hidden, with 4 left it shows at once.
    if (blood) blood->setVisible(countdown_ <= kWarningAt);

    std::shared_ptr<engine::Node> room = roomNode_.lock();
    // Opened again after the player closed it: the monster is still in the room, playing.
    if (room && !room->getChildByName(kAnimationName)) {
        std::shared_ptr<engine::Node> monster = engine::LayoutReader::createNode(animationPath_);
        std::shared_ptr<engine::Timeline> timeline =
            monster ? engine::LayoutReader::createTimeline(animationPath_) : nullptr;
        if (monster) {
            room->addChild(monster, 0);
            // This name is how a later onInit finds the monster already present and how onEnd
            // finds the one to hide.
            monster->setName(kAnimationName);
            if (timeline) {
                monster->runAction(timeline);
                timeline->gotoFrameAndPlay(0, false);
            }
        }
    }

    recalculateState(windowRoot);

    // bossMusicOn_ keeps a reopened window from starting the track again, so a single pop brings
    // the room's music back.
    if (!sound_.empty() && !bossMusicOn_ && !isBossDead())
        if (auto sound = ServiceProvider::getInstance().getSoundService()) {
            sound->playBackground(sound_, true);
            bossMusicOn_ = true;
        }
}

void FieldInitializerBoss::onDestroy(engine::Node* /*root*/) {
    // The slot is bound to this opening's content, so it goes even if the fight continues; the
    // next onInit registers a new one.
    releaseSlot();
    blood_.reset();
    windowRoot_.reset();
    // The window closed while the boss lives: the fight is not over, whatever closed it.
    if (!isBossDead()) return;
    if (std::shared_ptr<IModal> window = window_.lock())
        window->setFieldInitializerByTag(std::make_shared<NullFIeildInitializer>(), kWindowTag);
    GlobalTimer::Instance().removeTimer(shared_from_this());
    restoreRoomMusic();
    RegistryComponent::Instance().onKillBoss();
}

void FieldInitializerBoss::onTick(float /*elapsed*/) {
    // Once the fight is lost, a further tick must not close the window or report the loss again.
    if (lost_) return;
    --countdown_;
    if (auto* button = dynamic_cast<engine::Button*>(button_.lock().get()))
        button->setTitleText(Helper::getStringFromType<int>(countdown_));
    // From 6 a tick gives 5: the blood shows and the next check returns. From 1 a tick gives 0,
    // which passes both checks and loses the game.
    if (countdown_ > kWarningAt) return;
    if (std::shared_ptr<engine::Node> blood = blood_.lock()) blood->setVisible(true);
    if (countdown_ > 0) return;

    lost_ = true;
    // Held: removing the timer drops the last strong reference the timer walk does not hold.
    std::shared_ptr<FieldInitializerBoss> self = shared_from_this();
    GlobalTimer::Instance().removeTimer(self);
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
    if (auto game = ServiceProvider::getInstance().getGameService()) game->onLooseGame();
}

void FieldInitializerBoss::onStart() {
    // Stored when the animation starts, not when it ends, so a window closed in between already
    // takes the dead-boss path in onDestroy.
    if (auto db = ServiceProvider::getInstance().getDbService()) db->setBooleanByKey(zoneId_, true);
    if (std::shared_ptr<engine::Node> button = button_.lock()) button->setVisible(false);
    // The timer can still tick during the kill animation; from the parked value the next tick
    // gives 999 instead of a loss.
    countdown_ = kParkedCountdown;
}

void FieldInitializerBoss::onEnd(engine::Node* node) {
    if (std::shared_ptr<engine::Node> room = roomNode_.lock())
        if (engine::Node* monster = room->getChildByName(kAnimationName)) {
            monster->stopAllActions();
            // Hidden but not removed, so the name check in onInit still finds it and adds no
            // second monster.
            monster->setVisible(false);
        }
    // A window closed during the kill animation has no content left to show the next step in.
    std::shared_ptr<engine::Node> root = windowRoot_.lock();
    // With null the room's nodes are still updated and the fight can still end, but no slot is
    // registered.
    recalculateState(root && root.get() == node ? node : nullptr);
    // recalculateState may have closed the window and restored the music through onDestroy; the
    // flag then makes this call do nothing.
    restoreRoomMusic();
}

void FieldInitializerBoss::releaseSlot() {
    if (!slot_) return;
    if (std::shared_ptr<ListTools> bar = RegistryComponent::Instance().getListTools()) bar->removeListener(slot_);
    slot_.reset();
}

void FieldInitializerBoss::restoreRoomMusic() {
    if (!bossMusicOn_) return;
    bossMusicOn_ = false;
    if (auto sound = ServiceProvider::getInstance().getSoundService()) sound->popBkgroundMusic();
}

void FieldInitializerBoss::recalculateState(engine::Node* node) {
    // The old slot leaves the bar before another is chosen, so this fight has at most one
    // registered.
    releaseSlot();
    if (getCurrentDependecyAndHideOther(node)) return;
    // Keeps this object alive to the end of the method, since removing the timer and closing the
    // window may each release a reference to it.
    std::shared_ptr<FieldInitializerBoss> self = shared_from_this();
    GlobalTimer::Instance().removeTimer(self);
    if (std::shared_ptr<engine::Node> button = button_.lock()) button->setVisible(false);
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
}

std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> FieldInitializerBoss::getCurrentDependecyAndHideOther(
    engine::Node* node) {
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> current;
    std::shared_ptr<engine::Node> room = roomNode_.lock();
    // The loop does not stop at the current step, because each step's nodes need their look. With
    // step 1 done and 2 and 3 pending, step 2 becomes current, step 1's closed items are hidden
    // and those of 2 and 3 stay visible.
    for (const auto& step : steps_) {
        const bool pending = !flag(step->depId);
        if (pending && !current) current = step;
        if (node) Utility::setVisibility(step->closedItemsAfterAction, node, pending);
        if (room) Utility::setVisibility(step->visibleNowItems, room.get(), !pending);
    }
    // Without window content the pending step is still returned, so the caller does not take the
    // fight as finished.
    if (current && node) {
        slot_ = std::make_shared<ListenerListTools>(node, weak_from_this(), current);
        RegistryComponent::Instance().addListenerToListTools(slot_);
    }
    return current;
}
