/*
 * Builds a layout's node tree and timeline, attaches the tree to a parent and plays the timeline
 * once. When either cannot be had, the callback runs before play() returns, so a caller must be
 * ready for it before it has the returned tree.
 */
#include "puzzles/steps/AnimationOnce.h"

#include "engine/app/Log.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

std::shared_ptr<engine::Node> AnimationOnce::play(engine::Node* parent, engine::Node* timelineTarget,
                                                  const std::string& path, int zOrder, int localZOrder,
                                                  std::function<void(engine::Node* tree)> onLastFrame,
                                                  const std::string& who) {
    engine::ContentError error;
    std::shared_ptr<engine::Node> tree;
    std::shared_ptr<engine::Timeline> timeline;
    if (parent) {
        tree = engine::LayoutReader::createNode(path, &error);
        if (tree) timeline = engine::LayoutReader::createTimeline(path, &error);
    }
    if (!tree || !timeline) {
        if (parent)
            engine::log("%s: animation \"%s\" cannot be played (%s); it ends at once", who.c_str(),
                        path.c_str(), error.toString().c_str());
        // A tree exists only if parent was not null, so parent needs no test here. The layout was
        // built but its timeline was not: the picture is shown without moving.
        if (tree) parent->addChild(tree, zOrder);
        if (onLastFrame) onLastFrame(tree.get());
        return tree;
    }
    parent->addChild(tree, zOrder);
    if (localZOrder != kKeepZOrder) tree->setLocalZOrder(localZOrder);
    // The callback holds the tree weakly, so that a timeline running on the tree does not keep it
    // alive through its own callback; a tree gone by the last frame is passed as null.
    std::weak_ptr<engine::Node> weakTree = tree;
    timeline->setLastFrameCallFunc([weakTree, onLastFrame = std::move(onLastFrame)] {
        std::shared_ptr<engine::Node> played = weakTree.lock();
        if (onLastFrame) onLastFrame(played.get());
    });
    (timelineTarget ? timelineTarget : tree.get())->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    return tree;
}
