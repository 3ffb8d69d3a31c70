// The tool slot of an open puzzle window: it waits for one tool, the one the puzzle's current step
// requires. Built by the window's field initializer, which registers it with the inventory bar and drops it
// when the step is done or the window closes (the bar holds it weakly).
//
// Offered the wrong tool, it shows the refusal message over the window's grandparent and declines. Offered
// the right one (released anywhere on the screen, pressed, or used by a hint with a null node), it hides
// the node it was offered, plays the step's animation over the window, plays the step's sound, tells the
// animation listener onStart(), stores the step's flag, uses the tool up, and on the animation's last frame
// tells the listener onEnd(windowNode) and hides the animation. A step whose animation cannot be built ends
// at once (onEnd right after the tool is used), so the puzzle never stalls on it.
#pragma once

#include <memory>
#include <string>

#include "inventory/IListenerAnimation.h"
#include "inventory/IListenerListTools.h"

namespace engine {
class Node;
}
class DependencyStrategyApplyToolsAndGetOtherTool;

class ListenerListTools : public IListenerListTools {
public:
    static constexpr int kAnimationZOrder = 1000;
    static constexpr int kAnimationLocalZOrder = 1000000;

    // windowNode: the root of the window content, watched, not owned (once the window has closed the slot
    // plays nothing over it). dependency: the step waited for; a null step takes nothing.
    ListenerListTools(engine::Node* windowNode, std::weak_ptr<IListenerAnimation> listener,
                      std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> dependency);

    bool onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) override;

    // The window content while it exists, else null.
    engine::Node* getWindowNode() const;
    const std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>& getDependency() const {
        return dependency_;
    }

private:
    std::weak_ptr<engine::Node> windowNode_;
    std::weak_ptr<IListenerAnimation> listener_;
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> dependency_;
};
