/*
 * Turns the silhouettes shown in the panel into room nodes and taps the first of them. The list is
 * built anew after each wait, because the panel and the room change as the clock runs. If the
 * target lies off screen, the room is dragged a limited number of times before the tap.
 */
#include "autoplay/solvers/SolverHiddenObject.h"

#include <vector>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Sprite.h"

namespace {

// The objects whose silhouettes the panel shows now and that the room still shows, in panel order.
std::vector<engine::Node*> findable(AutoplayScreen& screen, engine::Node* panel,
                                    const std::vector<HiddenObjectDesc>& objects) {
    std::vector<engine::Node*> nodes;
    for (const auto& child : panel->getChildren()) {
        auto* silhouette = dynamic_cast<engine::Sprite*>(child.get());
        if (!silhouette || !silhouette->isVisibleInTree()) continue;
        for (const HiddenObjectDesc& object : objects) {
            if (object.pathToSilhuette != silhouette->getTextureName()) continue;
            // Several objects may share one picture. The first one the room still shows is taken,
            // and the break keeps a silhouette from adding more than one node.
            if (engine::Node* node = screen.shown(object.nodeName)) {
                nodes.push_back(node);
                break;
            }
        }
    }
    return nodes;
}

// Drags the room so that the node comes towards the middle of the screen; the picture stops at its edges.
void panTowards(AutoplayScreen& screen, const engine::Node* node) {
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 middle = director.getVisibleOrigin() +
                                engine::Vec2{director.getVisibleSize().width, director.getVisibleSize().height} * 0.5f;
    const engine::Vec2 at = engine::testing::Harness::centerOf(node);
    // The drag is opposite to the node's offset from the middle. With the middle at x 500 and the
    // node at x 900, it runs from 500 to 100, pulling the room 400 to the left.
    screen.harness().dragFromTo(middle, middle + (middle - at));
}

}  // namespace

SolverMove SolverHiddenObject::solve(SolverContext& context) {
    const LocationData& room = DataGame::Instance().getLocationDataByID(context.zone.roomId);
    // The id is compared because the lookup hands back a reference even when its record is not the
    // room asked for.
    if (room.id != context.zone.roomId || !context.windowRoot) return SolverMove::pass();
    const std::vector<HiddenObjectDesc>& objects = room.hiddenObjects;

    std::vector<engine::Node*> nodes = findable(context.screen, context.windowRoot, objects);
    // At most ten polls of 0.25 s make up the 2.5 s; the wait ends early once an object can be
    // found.
    for (float waited = 0.f; nodes.empty() && waited < kRefillWaitSeconds; waited += kPollSeconds) {
        context.screen.harness().advance(kPollSeconds);
        // With the panel gone there is nothing left to find, but time has passed, so this counts
        // as a move.
        if (!context.screen.shown(kPanel)) return SolverMove::moved("waited for the search to end");
        nodes = findable(context.screen, context.windowRoot, objects);
    }
    if (nodes.empty()) return SolverMove::stuck("the search's panel shows no object that the room shows");

    engine::Node* target = nodes.front();
    std::string panned;
    for (int attempt = 0; attempt < kPanAttempts && !AutoplayScreen::onScreen(target); ++attempt) {
        panTowards(context.screen, target);
        panned = " after panning it into view";
    }
    if (!context.screen.tap(target))
        return SolverMove::stuck("the object \"" + target->getName() + "\" cannot be brought on screen");
    return SolverMove::moved("found \"" + target->getName() + "\" in the room" + panned);
}
