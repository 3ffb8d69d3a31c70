/*
 * Answers a hint inside a zone's window by joining two maps keyed by zone id: the window's
 * initializer, held weakly, and the executor a puzzle may have installed, held shared. executeHint
 * needs the open flag and a live initializer, and hands that initializer either the installed
 * executor or a default one. The default depends on the current scenario action and the recorded
 * window type, so the zone id, type and open flag must be set together when a window opens.
 */
#include "hints/ZoomZoneState.h"

#include "app/ServiceProvider.h"
#include "engine/app/ProcessState.h"
#include "hints/FieldInitializerForHintImpl.h"
#include "hints/executors/FieldCloseModalForHintForBoss.h"
#include "hints/executors/FieldCloseModalForHintNotBoss.h"
#include "hints/executors/FieldInitializerApplyTool.h"
#include "hints/executors/FieldInitializerGetTool.h"
#include "hints/executors/NullExecutorHint.h"

ZoomZoneState& ZoomZoneState::Instance() {
    return engine::ProcessState::get<ZoomZoneState>([] { return new ZoomZoneState(); });
}

std::shared_ptr<FieldInitializerForHint> ZoomZoneState::createFieldInitializerByZoomZoneID(
    const std::string& zoneId, TypeStrategy /*type*/) {
    auto initializer = std::make_shared<FieldInitializerForHintImpl>();
    // Only a weak pointer stays here, so the caller must keep the returned initializer or the
    // entry expires at once.
    hintInitializers_[zoneId] = initializer;
    return initializer;
}

void ZoomZoneState::setHintExecutor(const std::string& zoneId, std::shared_ptr<IExecutorHint> executor) {
    executors_[zoneId] = std::move(executor);
}

// Leaves both maps alone, so executors installed by puzzles survive the rebuilding of a location
// scene; reset clears them as well.
void ZoomZoneState::resetWindowState() {
    zoneId_.clear();
    open_ = false;
    type_ = TypeStrategy::COMMON;
}

bool ZoomZoneState::hasHintExecutor(const std::string& zoneId) const {
    return executors_.count(zoneId) != 0;
}

std::shared_ptr<IExecutorHint> ZoomZoneState::getHintExecutor(const std::string& zoneId) const {
    auto it = executors_.find(zoneId);
    return it == executors_.end() ? nullptr : it->second;
}

bool ZoomZoneState::hasHintInitializer(const std::string& zoneId) const {
    return hintInitializers_.count(zoneId) != 0;
}

std::shared_ptr<FieldInitializerForHint> ZoomZoneState::getHintInitializer(const std::string& zoneId) const {
    auto it = hintInitializers_.find(zoneId);
    return it == hintInitializers_.end() ? nullptr : it->second.lock();
}

void ZoomZoneState::reset() {
    resetWindowState();
    executors_.clear();
    hintInitializers_.clear();
}

void ZoomZoneState::executeHint(const std::string& zoneId) {
    if (!open_ || !hasHintInitializer(zoneId)) return;
    std::shared_ptr<FieldInitializerForHint> initializer = getHintInitializer(zoneId);
    // An entry outlives its window, so finding one is not enough: the weak pointer may already
    // have expired.
    if (!initializer) return;
    std::shared_ptr<IExecutorHint> executor = getHintExecutor(zoneId);
    // The default is built for this hint and not stored, so the next hint follows the scenario's
    // progress. It uses the open window's type, so zoneId should be that window's zone.
    if (!executor) executor = createFieldInitializerByZoomZoneIDImpl(zoneId, type_);
    initializer->setExecutorHintAndExecute(executor);
}

std::shared_ptr<IExecutorHint> ZoomZoneState::createFieldInitializerByZoomZoneIDImpl(const std::string& zoneId,
                                                                                    TypeStrategy type) const {
    std::shared_ptr<ServiceScenarioHint> hints = ServiceProvider::getInstance().getServiceScenarioHint();
    if (!hints) return std::make_shared<NullExecutorHint>();
    DescriptorAction action = hints->getCurrentHintAction();
    if (action.type == TypeAction::NONE) return std::make_shared<NullExecutorHint>();
    // Tells whether the current step belongs to this window; if not, both zone types get an
    // executor that deals with closing it.
    const bool actionsWindow = action.idModalZoomZone == zoneId;
    if (type == TypeStrategy::BOSS) {
        // The action's type is not looked at here: in a boss window even an OTHER action gets the
        // apply-tool executor.
        if (actionsWindow) return std::make_shared<FieldInitializerApplyTool>(action.nodeName);
        return std::make_shared<FieldCloseModalForHintForBoss>();
    }
    if (!actionsWindow) return std::make_shared<FieldCloseModalForHintNotBoss>();
    if (action.type == TypeAction::APPLY || action.type == TypeAction::UNION)
        return std::make_shared<FieldInitializerApplyTool>(action.nodeName);
    // Reached only by the action's own window with a type other than APPLY, UNION or NONE. The
    // action can be moved because nothing reads it afterwards.
    return std::make_shared<FieldInitializerGetTool>(zoneId, type, std::move(action));
}
