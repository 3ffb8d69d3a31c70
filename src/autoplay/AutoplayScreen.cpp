/*
 * Turns the running scene into answers for an automatic player, and that player's choices into
 * touches. Lookups search the node tree through the harness and hand out visible nodes; tap and
 * dragTool act on such nodes and send their input back through the same harness. The object holds
 * nothing but the harness reference, so each question reads the scene as it stands now. The node
 * pointers returned are not owned and should be used before the clock advances again.
 */
#include "autoplay/AutoplayScreen.h"

#include <cctype>
#include <deque>

#include "app/Utility.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "hints/HintPointer.h"
#include "location/GameScene.h"

namespace {
// Pointers and their targets meet within this distance (design units): the pointer flies to the target's
// anchor point exactly, a rounding apart.
constexpr float kPointerReach = 2.f;

// The anchor point is in the node's own space, so the node itself converts it, not its parent.
// World positions make nodes of different parents comparable.
engine::Vec2 anchorInWorld(const engine::Node* node) {
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}
}  // namespace

engine::Node* AutoplayScreen::shown(const std::string& path) const {
    engine::Node* node = harness_.find(path);
    return node && node->isVisibleInTree() ? node : nullptr;
}

engine::Node* AutoplayScreen::shownUnder(engine::Node* root, const std::string& path) {
    engine::Node* node = root ? Utility::tryGetNodeFromName(path, root) : nullptr;
    return node && node->isVisibleInTree() ? node : nullptr;
}

bool AutoplayScreen::onScreen(const engine::Node* node) {
    const engine::Director& director = engine::Director::instance();
    // The visible area need not begin at 0,0, so its origin is part of the test.
    return engine::Rect{director.getVisibleOrigin(), director.getVisibleSize()}.containsPoint(
        engine::testing::Harness::centerOf(node));
}

bool AutoplayScreen::tap(engine::Node* node) {
    // Accepting null lets callers pass a lookup's result straight in.
    if (!node || !node->isVisibleInTree() || !onScreen(node)) return false;
    return harness_.tap(node);
}

bool AutoplayScreen::inInventoryBar(const engine::Node* node) {
    // The walk starts at the parent, so a list view itself does not count as lying inside one.
    for (const engine::Node* up = node ? node->getParent() : nullptr; up; up = up->getParent())
        if (dynamic_cast<const engine::ListView*>(up)) return true;
    return false;
}

engine::Node* AutoplayScreen::toolInBar(const std::string& image) const {
    // Without this, an empty image name would match a sprite whose texture name is empty.
    if (image.empty()) return nullptr;
    return harness_.findFirst([&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTextureName() == image && sprite->isVisibleInTree() && inInventoryBar(sprite);
    });
}

bool AutoplayScreen::dragTool(const std::string& image, engine::Node* target) {
    engine::Node* picture = toolInBar(image);
    if (!picture) return false;
    const engine::Director& director = engine::Director::instance();
    const engine::Size screen = director.getVisibleSize();
    // On a visible area of 1000 x 600 at 0,0 this gives (500, 330).
    const engine::Vec2 middle = director.getVisibleOrigin() + engine::Vec2{screen.width * 0.5f, screen.height * 0.55f};
    harness_.dragFromTo(engine::testing::Harness::centerOf(picture),
                        target ? engine::testing::Harness::centerOf(target) : middle);
    return true;
}

std::string AutoplayScreen::hintText() const {
    return harness_.textOf(kHintText);
}

bool AutoplayScreen::hintRecharging() const {
    // The recharging button reads the time left, "MM:SS".
    const std::string text = hintText();
    const size_t colon = text.find(':');
    // Digits are needed on both sides of the colon: "01:45" passes, while ":30" and "45:" fail. A
    // second colon fails in the loop below, since it is not a digit.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != colon && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

engine::Node* AutoplayScreen::pointedAt() const {
    // A pointer with no running action has finished its flight, so it is preferred over one that
    // still runs something.
    engine::Node* pointer = harness_.findFirst([](engine::Node* node) {
        return HintPointer::isPointer(node) && node->isVisibleInTree() && node->getNumberOfRunningActions() == 0;
    });
    if (!pointer) {
        // A pointer that rests for a while before it goes still runs its wait: it has arrived when it stands
        // on its target, which the search below decides.
        pointer = harness_.findFirst([](engine::Node* node) { return HintPointer::isPointer(node) && node->isVisibleInTree(); });
    }
    if (!pointer || !pointer->getParent()) return nullptr;
    const engine::Vec2 at = anchorInWorld(pointer);
    engine::Node* named = nullptr;
    // The search goes breadth first from the pointer's siblings, so a match nearer the top is met
    // before a deeper one. A pointer or hidden node is dropped with its whole subtree.
    std::deque<engine::Node*> queue;
    for (const auto& child : pointer->getParent()->getChildren()) queue.push_back(child.get());
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (HintPointer::isPointer(node) || !node->isVisibleInTree()) continue;
        const engine::Vec2 d = anchorInWorld(node) - at;
        // Squared lengths avoid a root: an offset of (1, 1) gives 2, within the limit of 4, while
        // (2, 1) gives 5 and is too far.
        if (!node->getName().empty() && d.x * d.x + d.y * d.y <= kPointerReach * kPointerReach) {
            auto* widget = dynamic_cast<engine::Widget*>(node);
            if (widget && widget->isTouchEnabled()) return node;
            // The first match that takes no touches is only a fallback; the search goes on, its
            // children included, in case a touchable node sits at the same spot.
            if (!named) named = node;
        }
        for (const auto& child : node->getChildren()) queue.push_back(child.get());
    }
    return named;
}

bool AutoplayScreen::backButtonGlows() const {
    return harness_.isShown(std::string(kBackButton) + "." + kBackButton);
}

std::string AutoplayScreen::roomId() const {
    const GameScene* scene = harness_.findOfType<GameScene>();
    return scene ? scene->getLocationData().id : std::string();
}
