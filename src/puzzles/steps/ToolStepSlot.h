// What every step puzzle's window does at each recalculation: find the first pending step, show each
// step's nodes for its state (in the window and, when given, in the room layer), and register a tool slot
// for the pending step with the inventory bar. The slot is the one thing it holds: replaced at every
// recalculation, dropped by release() (the bar holds it weakly, so it stops hearing from it; a slot that goes
// without release() simply expires there).
//
// Also the save-store reads and writes the step puzzles share; without a save store flags read false and
// writes are dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

namespace engine {
class Node;
}
class IListenerAnimation;
class ListenerListTools;

class ToolStepSlot {
public:
    using Step = std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>;
    using Steps = std::vector<Step>;

    // The first pending step, or null when every step is done. Each step's closedItemsAfterAction is shown
    // exactly while it is pending and its visibleNowItems exactly once it is done, under root and under
    // layer (either may be null). With a pending step and a window root, a new slot for that step is
    // registered, told about the animation through listener.
    Step findCurrentStep(const Steps& steps, engine::Node* root, engine::Node* layer,
                         std::weak_ptr<IListenerAnimation> listener);
    // Unregisters the current slot, if any.
    void release();
    const std::shared_ptr<ListenerListTools>& getListener() const { return listener_; }

    static bool flag(const std::string& key);
    static void setFlag(const std::string& key);
    static bool isDone(const Step& step) { return flag(step->depId); }
    // Shows every step's done look (visibleNowItems shown, closedItemsAfterAction hidden) under place, or
    // the pending look when done is false.
    static void showAllSteps(const Steps& steps, engine::Node* place, bool done);

private:
    std::shared_ptr<ListenerListTools> listener_;
};
