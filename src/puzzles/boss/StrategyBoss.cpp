/*
 * Starts the boss fight when the room is set up, not at a tap. initZoomZone builds the window,
 * ties one FieldInitializerBoss to both window and timer, and opens it; execute later reopens that
 * same window or, after the kill, reports the kill. The strategy owns the window but only watches
 * the fight, and reset takes both down before a new setup. The zone's stored key decides between
 * the fight and the room's look after it. The factory checks the parameters and notes which
 * content they refer to.
 */
#include "puzzles/boss/StrategyBoss.h"

#include "app/GlobalTimer.h"
#include "app/Helper.h"
#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "hints/ZoomZoneState.h"
#include "location/RegistryComponent.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/boss/FieldInitializerBoss.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "windows/ZoomZoneModal.h"

namespace {

bool killed(const std::string& zoneId) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(zoneId);
}

}  // namespace

StrategyBoss::StrategyBoss(std::string zoneId, std::string animationPath, int countdown, Steps steps,
                           std::string windowPath, std::string sound)
    : animationPath_(std::move(animationPath)),
      countdown_(countdown),
      steps_(std::move(steps)),
      zoneId_(std::move(zoneId)),
      windowPath_(std::move(windowPath)),
      sound_(std::move(sound)) {
    // Later loops dereference each step unchecked, so null entries are removed before sorting.
    std::erase(steps_, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps_);
}

void StrategyBoss::initZoomZone(engine::Node* button) {
    // A repeated setup would otherwise leave the earlier fight counting down beside the new one;
    // this happens even when the button is null.
    reset();
    if (!button) return;
    engine::Node* room = button->getParent();
    RegistryComponent& registry = RegistryComponent::Instance();
    // After the kill no window or timer is created. What the steps reveal is shown for all of
    // them, without looking at their own flags.
    if (killed(zoneId_)) {
        button->setVisible(false);
        for (const auto& step : steps_) Utility::setVisibility(step->visibleNowItems, room, true);
        registry.setBossPresent(false);
        return;
    }
    registry.setBossPresent(true);

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Size size = button->getContentSize();
    // The inset is measured in button sizes from the far edges of the visible area: a button 100
    // wide in a view 1000 wide gets x = 1000 - 100 * kButtonInsetSizes.
    button->setPosition(
        {visible.width - kButtonInsetSizes * size.width, visible.height - kButtonInsetSizes * size.height});

    // The whole countdown shows from the start; every tick then counts it down.
    if (auto* badge = dynamic_cast<engine::Button*>(button))
        badge->setTitleText(Helper::getStringFromType<int>(countdown_));

    window_ = std::make_shared<ZoomZoneModal>(windowPath_, zoneId_, TypeStrategy::BOSS);
    // Over the room, as every zone's window: the hint frame that shows a wrong tool's refusal is found from
    // the window's grandparent, the scene root.
    window_->setCurrentLayer(room ? room->getParent() : nullptr);
    // The zone id in this tag keeps the common state initializer apart from the fight's, so both
    // can be registered on one window.
    window_->setFieldInitializerByTag(
        ZoomZoneState::Instance().createFieldInitializerByZoomZoneID(zoneId_, TypeStrategy::BOSS),
        zoneId_ + ZoomZoneState::kCommonStateTag);
    auto fight = std::make_shared<FieldInitializerBoss>(zoneId_, countdown_, animationPath_, steps_, window_,
                                                        room, button, sound_);
    // Added before the window opens: the opening may run onInit, which takes the fight off the
    // timer when no step is pending. Adding it afterwards would leave a finished fight ticking.
    GlobalTimer::Instance().addTimer(fight);
    window_->setFieldInitializerByTag(fight, kInitializerTag);
    fight_ = fight;
    window_->tryOpen();
}

void StrategyBoss::execute(std::shared_ptr<IModal> /*window*/) {
    if (killed(zoneId_)) {
        RegistryComponent::Instance().onKillBoss();
        return;
    }
    // The window built in initZoomZone is reused, not the one passed in, so the countdown goes on
    // from its present value. A tap while it is open does nothing.
    if (window_ && !window_->isOpen()) window_->tryOpen();
}

void StrategyBoss::reset() {
    // Closing the window is not enough, since onDestroy leaves the fight on the timer while the
    // boss lives; it has to be removed here.
    if (std::shared_ptr<FieldInitializerBoss> fight = fight_.lock()) GlobalTimer::Instance().removeTimer(fight);
    fight_.reset();
    if (!window_) return;
    // Moved to a local first, so anything that runs during tryClose already sees this strategy
    // without a window.
    std::shared_ptr<ZoomZoneModal> window = std::move(window_);
    window_.reset();
    window->tryClose();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyBoss::createStrategy(const rapidxml::xml_node<>* node,
                                                                       const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": boss needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string animationPath;
    std::string time;
    std::string windowPath;
    bool complete = requireContentAttribute(node, "animation_path", animationPath);
    // Each check stands left of &&, so all missing attributes are reported together instead of
    // only the first.
    complete = requireContentAttribute(node, "time", time) && complete;
    complete = requireContentAttribute(node, "path_to_modal", windowPath) && complete;
    ContentReferences* references = CurrentXmlContentFile::references();
    // Marks where this zone's step references begin. With 4 references before and 7 after, only
    // indexes 4 to 6 are looked at below, and those of other zones keep their scope. Without a
    // reference list the loop does not run.
    const size_t referencesBefore = references ? references->size() : 0;
    StrategyBoss::Steps steps = LoaderDependenciesHelper::getDependenciesFromNode(node);
    // The zone has no window of its own: the steps show and hide nodes of the boss window (and the room's,
    // which the room's reader adds after the newline).
    for (size_t i = referencesBefore; references && i < references->size(); ++i) {
        ContentReference& reference = (*references)[i];
        // A scope that is already set is left as it is.
        if (reference.kind == ContentReferenceKind::NodeInWindowOrRoom && reference.scope.empty())
            reference.scope = windowPath + "\n";
    }
    // With no steps recalculateState would find nothing pending and close the window at its first
    // opening, without the boss's key being stored.
    if (complete && steps.empty()) {
        reportContentError(node, "zone " + zoneId + ": boss has no \"dependency\" step, so it cannot be killed");
        complete = false;
    }
    // Checked before the notes below, so a rejected zone does not add its layouts, sound and tools
    // to the references.
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::Layout, animationPath);
    noteContentReference(node, ContentReferenceKind::Layout, windowPath);
    noteContentReference(node, ContentReferenceKind::Sound, attributeOr(node, "sound"));
    for (const auto& step : steps) {
        noteContentReference(node, ContentReferenceKind::Tool, step->toolId);
        noteContentReference(node, ContentReferenceKind::Layout, step->animation);
    }
    // The paths and steps are moved only now, after the notes above have read them.
    return std::make_shared<StrategyBoss>(zoneId, std::move(animationPath),
                                          Helper::getValFromString<int>(time, StrategyBoss::kDefaultCountdown),
                                          std::move(steps), std::move(windowPath),
                                          attributeOr(node, "sound"));
}
