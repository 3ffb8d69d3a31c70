/*
 * Stands in front of another strategy and lets a tap through only when the saved flag of each
 * condition's zone is true. Set-up calls, listeners and reset are forwarded even while the zone is
 * blocked, so the wrapped strategy is ready once the last condition is met. The flags are read
 * from the save store at each tap and nothing about them is kept here.
 */
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"

#include "app/ServiceProvider.h"
#include "engine/core/Node.h"
#include "location/RegistryComponent.h"
#include "puzzles/NullStrategyZoomZone.h"

namespace {

// Where the blocking hint appears: the grandparent of the game layer (the room node) that the location
// scene registers; null when no room is registered.
engine::Node* hintParentNode() {
    engine::Node* gameLayer = RegistryComponent::Instance().getGameLayer();
    engine::Node* parent = gameLayer ? gameLayer->getParent() : nullptr;
    return parent ? parent->getParent() : nullptr;
}

}  // namespace

BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::BlockerByAnotherZoomZoneDecoratorStrategyZoomZone(
    std::shared_ptr<IStrategyZoomZone> strategy, std::vector<BlockingZoomZone> conditions)
    // A factory that built nothing leaves a zone that does nothing rather than one that crashes on a tap.
    : strategy_(strategy ? std::move(strategy) : std::make_shared<NullStrategyZoomZone>()),
      conditions_(std::move(conditions)) {}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::initZoomZone(engine::Node* zoneNode) {
    strategy_->initZoomZone(zoneNode);
}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::initZoomZone(engine::Node* zoneNode,
                                                                     std::shared_ptr<IModal> window) {
    strategy_->initZoomZone(zoneNode, std::move(window));
}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::execute(std::shared_ptr<IModal> window) {
    // Conditions are tried in list order and the first unmet one ends the tap: with A solved but B
    // and C not, only B's hint appears. An empty list goes straight to the wrapped strategy.
    for (const BlockingZoomZone& condition : conditions_) {
        std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
        // Without a save store no condition can be confirmed, so the zone counts as blocked.
        if (db && db->getBooleanByKey(condition.zoomZoneId)) continue;
        if (!condition.hintMessage.empty()) {
            if (std::shared_ptr<IServiceHint> hints = ServiceProvider::getInstance().getHintService()) {
                hints->showHintWithTime(condition.hintMessage, hintParentNode(), kHintSeconds);
            }
        }
        // Outside the hint test on purpose: a condition with an empty message still blocks.
        return;
    }
    strategy_->execute(std::move(window));
}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::addListenerState(
    std::shared_ptr<IListenerStateZoomZone> listener) {
    strategy_->addListenerState(std::move(listener));
}

// The interface has a default body for this method, so without the override a wrapped BOSS
// strategy would be reported as COMMON.
TypeStrategy BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::getTypeStrategy() const {
    return strategy_->getTypeStrategy();
}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::addListenerStrategy(
    std::shared_ptr<IListenerStrategy> listener) {
    strategy_->addListenerStrategy(std::move(listener));
}

void BlockerByAnotherZoomZoneDecoratorStrategyZoomZone::reset() {
    strategy_->reset();
}
