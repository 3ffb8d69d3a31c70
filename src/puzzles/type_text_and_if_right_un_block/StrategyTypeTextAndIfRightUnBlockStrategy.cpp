/*
 * Creates a keypad zone that wraps a second strategy, and keeps both in step with the room. The
 * factory builds the inner strategy from "blocked_strategy" and gives it to the keypad strategy,
 * which shares it with each window initializer it makes. The inner strategy is therefore one
 * object, whether it is initialised with the room or started from the window. initZoomZone comes
 * before execute, since it stores the zone node and layer that the window needs.
 */
#include "puzzles/type_text_and_if_right_un_block/StrategyTypeTextAndIfRightUnBlockStrategy.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/type_text_and_if_right_un_block/FieldInitializerTypeTextAndUnblockZoomZone.h"
#include "windows/IModal.h"

StrategyTypeTextAndIfRightUnBlockStrategy::StrategyTypeTextAndIfRightUnBlockStrategy(
    KeypadData data, std::vector<std::string> closed, std::vector<std::string> open,
    std::shared_ptr<IStrategyZoomZone> inner)
    : data_(std::move(data)), closed_(std::move(closed)), open_(std::move(open)), inner_(std::move(inner)) {}

void StrategyTypeTextAndIfRightUnBlockStrategy::initZoomZone(engine::Node* zoneNode) {
    // Both are dropped before the null check, so a call without a node leaves nothing of the
    // previous room.
    zoneNode_.reset();
    layer_.reset();
    if (!zoneNode) return;
    zoneNode_ = zoneNode->shared_from_this();
    engine::Node* layer = zoneNode->getParent();
    if (layer) layer_ = layer->shared_from_this();
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // While the zone is unsolved the inner strategy is not initialised either, so it cannot change
    // the room before its turn.
    if (!db || !db->getBooleanByKey(data_.zoneId)) return;
    if (layer) {
        Utility::setVisibility(open_, layer, true);
        Utility::setVisibility(closed_, layer, false);
    }
    // Outside the layer check: a zone node without a parent still initialises the inner strategy.
    if (inner_) inner_->initZoomZone(zoneNode);
}

void StrategyTypeTextAndIfRightUnBlockStrategy::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    std::shared_ptr<engine::Node> zoneNode = zoneNode_.lock();
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The paths and data stay with this strategy for later openings; inner_ is shared, not
    // duplicated.
    window->setFieldInitializerByTag(std::make_shared<FieldInitializerTypeTextAndUnblockZoomZone>(
                                         data_, closed_, open_, inner_, zoneNode.get(), layer.get(), window),
                                     kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyTypeTextAndIfRightUnBlockStrategy::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    KeypadData data;
    if (!KeypadData::read(node, zoneId, data)) return std::make_shared<NullStrategyZoomZone>();
    const XmlNode* blocked = firstChildElement(node, "blocked_strategy");
    if (!blocked) {
        reportContentError(node, "the keypad needs a \"blocked_strategy\" child: the puzzle its code unblocks");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string id;
    std::string type;
    bool complete = requireContentAttribute(blocked, "id", id);
    // The call stands left of && so that "type" is checked even when "id" has failed: with only
    // "id" missing this gives true && false, and the keypad is rejected.
    complete = requireContentAttribute(blocked, "type", type) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(blocked, ContentReferenceKind::DeclaredZoomZone, id);
    noteContentReference(blocked, ContentReferenceKind::StrategyType, type);
    // The inner strategy gets its own id rather than zoneId, so the keypad and the puzzle behind
    // it are named separately. A missing "desc" is passed on as the lookup returned it.
    std::shared_ptr<IStrategyZoomZone> inner =
        PoolStrategyZoomZone::Instance().createStrategyByName(type, id, firstChildElement(blocked, "desc"));
    return std::make_shared<StrategyTypeTextAndIfRightUnBlockStrategy>(
        std::move(data), LoaderDependenciesHelper::loadPaths(node, "closed"),
        LoaderDependenciesHelper::loadPaths(node, "open"), std::move(inner));
}
