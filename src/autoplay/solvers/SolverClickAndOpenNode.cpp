/*
 * Presses the first button shown in a message window, found depth first, and remembers the
 * window's root so that later calls for the same opening pass.
 */
#include "autoplay/solvers/SolverClickAndOpenNode.h"

#include <functional>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace {

engine::Node* firstShownButton(engine::Node* node) {
    // A hidden node rules out its whole subtree.
    if (!node || !node->isVisible()) return nullptr;
    if (dynamic_cast<engine::Button*>(node) && node->getName() != AutoplayScreen::kCloseButton &&
        AutoplayScreen::onScreen(node))
        return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = firstShownButton(child.get())) return found;
    return nullptr;
}

}  // namespace

SolverMove SolverClickAndOpenNode::solve(SolverContext& context) {
    engine::Node* root = context.windowRoot;
    // The weak pointer expires with its window, so a new window at the same address is not taken
    // for the old one.
    if (!root || pressedIn_.lock().get() == root) return SolverMove::pass();
    engine::Node* button = firstShownButton(root);
    if (!button || !context.screen.tap(button)) return SolverMove::pass();
    // Noted only after a successful tap; a failed one is tried again.
    pressedIn_ = root->weak_from_this();
    return SolverMove::moved("pressed \"" + button->getName() + "\" under the message");
}
