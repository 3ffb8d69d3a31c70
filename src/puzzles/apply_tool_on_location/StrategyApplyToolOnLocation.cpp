/*
 * Builds a room tool puzzle from the scenario's XML and sets it up again at each visit. A solved
 * zone only has its nodes shown and hidden; an unsolved one gets a fresh listener that does the
 * playing. Strategy listeners must be added before that setup, because the room listener receives
 * the list as it stands then.
 */
#include "puzzles/apply_tool_on_location/StrategyApplyToolOnLocation.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "hints/RegistryHintCommand.h"
#include "location/RegistryComponent.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/steps/ZoneLayouts.h"

StrategyApplyToolOnLocation::StrategyApplyToolOnLocation(std::string zoneId, ApplyToolOnLocationDesc desc)
    : zoneId_(std::move(zoneId)), desc_(std::move(desc)) {}

void StrategyApplyToolOnLocation::initZoomZone(engine::Node* zoneNode) {
    // Drops the previous visit's listener even when there is no node. This is its owning pointer
    // and the bar and the hint registry hold it weakly, so it needs no unregistering.
    listener_.reset();
    if (!zoneNode) return;
    engine::Node* layer = zoneNode->getParent();
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (db && db->getBooleanByKey(zoneId_)) {
        Utility::setVisibility(desc_.shownPaths, layer, true);
        Utility::setVisibility(desc_.hiddenPaths, layer, false);
        return;
    }
    listener_ = std::make_shared<ListenerListToolsForApplyToolOnLocation>(zoneId_, desc_, zoneNode, layer,
                                                                          strategyListeners_);
    RegistryHintCommand::Instance().registerCommand(zoneId_, listener_);
    RegistryComponent::Instance().addListenerToListTools(listener_);
}

void StrategyApplyToolOnLocation::addListenerStrategy(std::shared_ptr<IListenerStrategy> listener) {
    strategyListeners_.push_back(listener);
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyApplyToolOnLocation::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr,
                           "zone " + zoneId + ": apply_tool_on_location needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    ApplyToolOnLocationDesc desc;
    bool complete = requireContentAttribute(node, "tool_id", desc.toolId);
    // The call stands before "&& complete" so that the second attribute is read even when the
    // first is missing.
    complete = requireContentAttribute(node, "animation", desc.animation) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::Tool, desc.toolId);
    noteContentReference(node, ContentReferenceKind::Layout, desc.animation);
    desc.hiddenPaths = ZoneLayouts::loadPaths(node, "closed_items", ZoneLayouts::Where::Room);
    desc.shownPaths = ZoneLayouts::loadPaths(node, "visible_now_item", ZoneLayouts::Where::Room);
    return std::make_shared<StrategyApplyToolOnLocation>(zoneId, std::move(desc));
}
