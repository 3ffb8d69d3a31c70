/*
 * Plays a one-time animation in the room layer and switches sets of room nodes around it.
 * initZoomZone has to run first, since execute does nothing without the layer it remembers. The
 * animation's closing callback stores the solved flag, which execute and later visits read back.
 * The factory supplies the animation, the sound and the four node lists from the zone's parameter
 * element.
 */
#include "puzzles/interaction/StrategyInteraction.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/steps/AnimationOnce.h"
#include "puzzles/steps/ZoneLayouts.h"

namespace {

// Without a save service the zone counts as unsolved.
bool solved(const std::string& zoneId) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(zoneId);
}

void showAfterState(const StrategyInteraction::Nodes& nodes, engine::Node* root) {
    Utility::setVisibility(nodes.closeAfter, root, false);
    Utility::setVisibility(nodes.closeBefore, root, false);
    Utility::setVisibility(nodes.openAfter, root, true);
    Utility::setVisibility(nodes.openBefore, root, true);
}

}  // namespace

StrategyInteraction::StrategyInteraction(std::string zoneId, std::string animation, std::string sound,
                                         Nodes nodes)
    : zoneId_(std::move(zoneId)),
      animation_(std::move(animation)),
      sound_(std::move(sound)),
      nodes_(std::move(nodes)) {}

void StrategyInteraction::initZoomZone(engine::Node* zoneNode) {
    // Both are cleared before the null check, so a visit without a zone node keeps no old layer,
    // and an animation from an earlier visit does not block the next tap.
    layer_.reset();
    playing_.reset();
    if (!zoneNode) return;
    engine::Node* layer = zoneNode->getParent();
    if (layer) layer_ = layer->weak_from_this();
    if (!solved(zoneId_)) return;
    showAfterState(nodes_, zoneNode);
    if (layer) showAfterState(nodes_, layer);
}

void StrategyInteraction::execute(std::shared_ptr<IModal> /*window*/) {
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The flag is stored only at the end of the animation, so playing_ has to stop taps between
    // the start and that moment.
    if (!layer || solved(zoneId_) || !playing_.expired()) return;
    Utility::setVisibility(nodes_.closeBefore, layer.get(), false);
    Utility::setVisibility(nodes_.openBefore, layer.get(), true);
    if (!sound_.empty())
        if (auto sound = ServiceProvider::getInstance().getSoundService()) sound->playEffect(sound_);
    // The callback gets copies and a weak layer instead of this, so it can run after the strategy
    // is gone and does not keep the room alive.
    std::weak_ptr<engine::Node> weakLayer = layer;
    playing_ = AnimationOnce::play(
        layer.get(), layer.get(), animation_, kAnimationZOrder, kAnimationLocalZOrder,
        [zoneId = zoneId_, nodes = nodes_, weakLayer](engine::Node* tree) {
            // Stored outside the layer check, so the zone is solved even when the room has gone by
            // then.
            if (auto db = ServiceProvider::getInstance().getDbService()) db->setBooleanByKey(zoneId, true);
            if (std::shared_ptr<engine::Node> room = weakLayer.lock()) {
                Utility::setVisibility(nodes.closeAfter, room.get(), false);
                Utility::setVisibility(nodes.openAfter, room.get(), true);
            }
            // The animation tree is hidden last, once the nodes that follow it have been switched.
            if (tree) tree->setVisible(false);
        },
        "zone " + zoneId_);
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyInteraction::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": interaction needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string animation;
    std::string sound;
    bool complete = requireContentAttribute(node, "animation", animation);
    complete = requireContentAttribute(node, "sound", sound) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::Layout, animation);
    constexpr ZoneLayouts::Where room = ZoneLayouts::Where::Room;
    // The values fill Nodes by position: close before, open before, close after, open after. All
    // four have the same type, so swapped lines would still compile and act on the wrong nodes.
    StrategyInteraction::Nodes nodes{ZoneLayouts::loadPaths(node, "close_items_before_animation", room),
                                     ZoneLayouts::loadPaths(node, "open_item_before_animation", room),
                                     ZoneLayouts::loadPaths(node, "close_items_after_animation", room),
                                     ZoneLayouts::loadPaths(node, "open_item_after_animation", room)};
    return std::make_shared<StrategyInteraction>(zoneId, std::move(animation), std::move(sound),
                                                 std::move(nodes));
}
