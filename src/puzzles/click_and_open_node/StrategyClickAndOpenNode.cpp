/*
 * Runs a window whose button plays an animation, then switches nodes and solves the zone.
 * initZoomZone remembers the room layer, execute gives the window a new initializer that watches
 * that layer, and onInit fills in the message and binds the button. The press starts
 * AnimationOnce, whose end callback does the switching and stores the flag. Window and room are
 * held weakly along this path, so one that has gone by then is skipped.
 */
#include "puzzles/click_and_open_node/StrategyClickAndOpenNode.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/steps/AnimationOnce.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ZoneLayouts.h"
#include "windows/IModal.h"

namespace {

// The window's animation sits below the window's own nodes, which it animates.
constexpr int kAnimationZOrder = 0;

// A null node gives an empty pointer, so a later lock() covers a missing node and a destroyed one
// alike.
std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}

}  // namespace

FieldInitializerStrategyClickAndOpenNode::FieldInitializerStrategyClickAndOpenNode(
    std::string zoneId, ClickAndOpenNodeDesc desc, std::weak_ptr<engine::Node> locationLayer)
    : zoneId_(std::move(zoneId)), desc_(std::move(desc)), locationLayer_(std::move(locationLayer)) {}

void FieldInitializerStrategyClickAndOpenNode::onInit(engine::Node* root) {
    if (!root) return;
    if (engine::Node* message = Utility::tryGetNodeFromName(desc_.messagePath, root)) {
        if (auto* label = dynamic_cast<engine::Text*>(message->getChildByName("txt"))) {
            const engine::Size size = message->getContentSize();
            // Adapting to the text is turned off first so that the size set next holds. A message
            // node of 400 x 60 gives a label of 380 x 120.
            label->ignoreContentAdaptWithSize(false);
            label->setContentSize({size.width - kMessageMargin, size.height * kMessageHeightFactor});
            label->setString(Translator::Instance().t(desc_.text));
        }
    }
    auto* button = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(desc_.buttonPath, root));
    if (!button) return;
    std::weak_ptr<engine::Node> weakRoot = watch(root);
    std::weak_ptr<FieldInitializerStrategyClickAndOpenNode> weakSelf = weak_from_this();
    button->addTouchEventListener([weakSelf, weakRoot](engine::Widget*, engine::Widget::TouchEventType type) {
        std::shared_ptr<FieldInitializerStrategyClickAndOpenNode> self = weakSelf.lock();
        // playing_ is expired before the first press and again once the animation node is gone; in
        // between, a press is ignored.
        if (type != engine::Widget::TouchEventType::ENDED || !self || !self->playing_.expired()) return;
        std::shared_ptr<engine::Node> window = weakRoot.lock();
        if (!window) return;
        // The end callback gets copies of the id and the description, not self, so it does not
        // need the initializer to outlive the animation.
        self->playing_ = AnimationOnce::play(
            window.get(), nullptr, self->desc_.animation, kAnimationZOrder, kAnimationZOrder,
            [zoneId = self->zoneId_, desc = self->desc_, weakRoot,
             layer = self->locationLayer_](engine::Node* tree) {
                if (tree) tree->setVisible(false);
                // The same paths are tried in the window and then in the room. Hiding runs second,
                // so a path in both lists ends hidden.
                for (const std::weak_ptr<engine::Node>& place : {weakRoot, layer}) {
                    std::shared_ptr<engine::Node> node = place.lock();
                    if (!node) continue;
                    Utility::setVisibility(desc.visibleNodes, node.get(), true);
                    Utility::setVisibility(desc.invisibleNodes, node.get(), false);
                }
                // Stored here and not at the press, so starting the animation does not yet solve
                // the zone.
                if (auto db = ServiceProvider::getInstance().getDbService())
                    db->setBooleanByKey(zoneId, true);
            },
            "zone " + self->zoneId_);
    });
}

StrategyClickAndOpenNode::StrategyClickAndOpenNode(std::string zoneId, ClickAndOpenNodeDesc desc)
    : zoneId_(std::move(zoneId)), desc_(std::move(desc)) {}

void StrategyClickAndOpenNode::initZoomZone(engine::Node* zoneNode) {
    // With no zone node or no parent the pointer is empty, and the animation's end then changes
    // the window alone.
    locationLayer_ = watch(zoneNode ? zoneNode->getParent() : nullptr);
}

void StrategyClickAndOpenNode::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    // The strategy keeps no reference to the initializer, so the button's weak pointer works only
    // while the window side holds it.
    window->setFieldInitializerByTag(
        std::make_shared<FieldInitializerStrategyClickAndOpenNode>(zoneId_, desc_, locationLayer_),
        kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyClickAndOpenNode::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": click_and_open_node needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    ClickAndOpenNodeDesc desc;
    bool complete = requireContentAttribute(node, "text", desc.text);
    // Each call stands left of && so that it runs even after an earlier attribute was missing.
    complete = requireContentAttribute(node, "path", desc.messagePath) && complete;
    complete = requireContentAttribute(node, "path_btn", desc.buttonPath) && complete;
    complete = requireContentAttribute(node, "path_anim", desc.animation) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::TranslationKey, desc.text);
    noteContentReference(node, ContentReferenceKind::Layout, desc.animation);
    ZoneLayouts::noteNodeInWindow(node, desc.messagePath);
    ZoneLayouts::noteNodeInWindow(node, desc.buttonPath);
    // These name nodes of the window and of the room alike; whichever is missing is skipped.
    desc.visibleNodes = LoaderDependenciesHelper::loadPaths(node, "visible_nodes");
    desc.invisibleNodes = LoaderDependenciesHelper::loadPaths(node, "in_visible_nodes");
    return std::make_shared<StrategyClickAndOpenNode>(zoneId, std::move(desc));
}
