// Plays a layout's animation once over a node of the game, for the puzzles that show what a tap or a tool
// did: the layout's tree is added to a parent, its timeline runs on a chosen node and plays from frame 0
// without looping, and a callback runs at the last frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

struct AnimationOnce {
    // Where the tree goes and how it is ordered there: added with zOrder, then given localZOrder when that is
    // not kKeepZOrder.
    static constexpr int kKeepZOrder = -1;

    // Adds the tree of layout `path` to parent and runs its timeline on timelineTarget (null: on the tree
    // itself). onLastFrame gets the tree (null when there is none). A layout that cannot be built, or a null
    // parent, would leave the puzzle waiting for an end that never comes: the callback then runs at once,
    // and the reason is logged with `who`. Returns the tree, or null.
    static std::shared_ptr<engine::Node> play(engine::Node* parent, engine::Node* timelineTarget,
                                              const std::string& path, int zOrder, int localZOrder,
                                              std::function<void(engine::Node* tree)> onLastFrame,
                                              const std::string& who);
};
