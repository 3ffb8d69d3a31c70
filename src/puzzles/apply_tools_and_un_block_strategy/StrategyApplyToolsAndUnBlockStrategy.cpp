/*
 * Builds the two-stage zone from its parameter element and connects it to the room and the window.
 * The factory creates the second puzzle through the registry and wraps it; initZoomZone then sets
 * the room's look from the flags and remembers the zone node, and execute hands that node to a
 * fresh initializer at each tap. Without a live zone node from initZoomZone, execute still opens
 * the window, but the initializer gets null for the layer and the node.
 */
#include "puzzles/apply_tools_and_un_block_strategy/StrategyApplyToolsAndUnBlockStrategy.h"

#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "puzzles/apply_tools_and_un_block_strategy/FieldInitializerApplyToolAndUnblock.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "windows/IModal.h"

StrategyApplyToolsAndUnBlockStrategy::StrategyApplyToolsAndUnBlockStrategy(std::string zoneId, Steps steps,
                                                                           std::shared_ptr<IStrategyZoomZone> inner)
    : zoneId_(std::move(zoneId)), steps_(std::move(steps)), inner_(std::move(inner)) {
    // Null entries go first, because initZoomZone dereferences each step without a check.
    std::erase(steps_, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps_);
}

void StrategyApplyToolsAndUnBlockStrategy::initZoomZone(engine::Node* zoneNode) {
    zoneNode_.reset();
    if (!zoneNode) return;
    zoneNode_ = zoneNode->shared_from_this();
    const bool solved = ToolStepSlot::flag(zoneId_);
    if (engine::Node* layer = zoneNode->getParent()) {
        for (const auto& step : steps_) {
            // A solved zone counts each step as done, whatever the step's own flag says. The steps
            // run in number order and a later one has the last word: if step 1 reveals a node that
            // step 2 closes, the node is visible with only step 1 done and hidden again once both
            // are done.
            const bool done = solved || ToolStepSlot::isDone(step);
            Utility::setVisibility(step->closedItemsAfterAction, layer, !done);
            Utility::setVisibility(step->visibleNowItems, layer, done);
        }
    }
    // Comes after the loop, so the second puzzle's look overrides the steps' on nodes that both
    // change.
    if (solved && inner_) inner_->initZoomZone(zoneNode);
}

void StrategyApplyToolsAndUnBlockStrategy::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    std::shared_ptr<engine::Node> zoneNode = zoneNode_.lock();
    auto initializer = std::make_shared<FieldInitializerApplyToolAndUnblock>(
        zoneId_, steps_, window, zoneNode ? zoneNode->getParent() : nullptr, inner_, zoneNode.get());
    // Registered before tryOpen, so that the opening already finds this tap's initializer.
    window->setFieldInitializerByTag(initializer, kInitializerTag);
    window->tryOpen();
}

void StrategyApplyToolsAndUnBlockStrategy::addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) {
    if (inner_) inner_->addListenerState(std::move(listener));
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyApplyToolsAndUnBlockStrategy::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": apply_tools_and_un_block_strategy needs its parameter element");
        // Content errors yield a null-object strategy instead of a null pointer, so the caller
        // gets an object it can call.
        return std::make_shared<NullStrategyZoomZone>();
    }
    const XmlNode* blocked = firstChildElement(node, "blocked_strategy");
    if (!blocked) {
        reportContentError(node, "zone " + zoneId + ": apply_tools_and_un_block_strategy needs a \"blocked_strategy\"");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string innerId;
    std::string innerType;
    bool complete = requireContentAttribute(blocked, "id", innerId);
    // The check stands left of && so that it runs even when "id" is missing; both missing
    // attributes are then reported in one load.
    complete = requireContentAttribute(blocked, "type", innerType) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(blocked, ContentReferenceKind::DeclaredZoomZone, innerId);
    noteContentReference(blocked, ContentReferenceKind::StrategyType, innerType);
    // "desc" is optional: without it the registry receives null as the inner parameters.
    std::shared_ptr<IStrategyZoomZone> inner = PoolStrategyZoomZone::Instance().createStrategyByName(
        innerType, innerId, firstChildElement(blocked, "desc"));
    return std::make_shared<StrategyApplyToolsAndUnBlockStrategy>(
        zoneId, LoaderDependenciesHelper::getDependenciesFromNode(node), std::move(inner));
}

std::vector<XmlVocabulary> FactoryStrategyApplyToolsAndUnBlockStrategy::parameterVocabulary() const {
    static constexpr XmlElementRule kParameters[] = {
        {"", "*", ""},
        {"*", "blocked_strategy", "id type"},
        {"blocked_strategy", "desc", kAnyContent},  // the inner strategy's parameters: its type's to declare
    };
    // The step elements are declared by the same helper that reads them in createStrategy.
    return {XmlVocabulary(kParameters), LoaderDependenciesHelper::stepVocabulary()};
}
