#include "hints/ZoomZoneState.h"

#include "engine/app/ProcessState.h"
#include "hints/FieldInitializerForHintImpl.h"

ZoomZoneState& ZoomZoneState::Instance() {
    return engine::ProcessState::get<ZoomZoneState>([] { return new ZoomZoneState(); });
}

std::shared_ptr<FieldInitializerForHint> ZoomZoneState::createFieldInitializerByZoomZoneID(
    const std::string& zoneId, TypeStrategy /*type*/) {
    auto initializer = std::make_shared<FieldInitializerForHintImpl>();
    hintInitializers_[zoneId] = initializer;
    return initializer;
}

void ZoomZoneState::setHintExecutor(const std::string& zoneId, std::shared_ptr<IExecutorHint> executor) {
    executors_[zoneId] = std::move(executor);
}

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
