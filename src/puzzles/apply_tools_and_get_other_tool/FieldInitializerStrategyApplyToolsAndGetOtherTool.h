// The behaviour of an "apply_tools_and_get_other_tool" window. At every opening, and after every performed
// step's animation, it rebuilds the window from the save store: steps done and pending show their nodes (in
// the window and in the room layer), the first pending step's tool slot is registered with the inventory
// bar, and the tool buttons are bound. The buttons stay visible while steps are pending (unless their tool
// was taken) but hand out their tools only once every step is done.
//
// It keeps no progress of its own; the one thing it holds is the tool slot of the current step, replaced at
// every rebuild and dropped when the window closes. Must be shared-owned (the slot holds it weakly).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"
#include "windows/IFIeildInitializer.h"

class ListenerListTools;

class FieldInitializerStrategyApplyToolsAndGetOtherTool
    : public IFIeildInitializer,
      public IListenerAnimation,
      public std::enable_shared_from_this<FieldInitializerStrategyApplyToolsAndGetOtherTool> {
public:
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    // toolButtons: node path of a button in the window -> id of the tool it hands out. steps: sorted.
    FieldInitializerStrategyApplyToolsAndGetOtherTool(std::string zoneId,
                                                      std::map<std::string, std::string> toolButtons,
                                                      Steps steps, std::vector<std::string> closedAfterPass,
                                                      std::vector<std::string> openAfterPass);

    void onInit(engine::Node* root) override;
    // Drops the tool slot (the bar stops hearing from it).
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    // A step's animation ended: rebuild, if the window is still open on that content.
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* root);
    // The first pending step (null when all are done), after showing every step's nodes for its state and
    // registering the pending step's tool slot.
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> getCurrentDependecyAndHideOther(
        engine::Node* root);
    void initStateBtn(const std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>& current,
                      engine::Node* root);

    // The tool slot registered for the current step, or null.
    const std::shared_ptr<ListenerListTools>& getCurrentListener() const { return listener_; }

private:
    void releaseListener();

    std::shared_ptr<ListenerListTools> listener_;
    std::string zoneId_;
    std::map<std::string, std::string> toolButtons_;
    Steps steps_;
    std::vector<std::string> closedAfterPass_;
    std::vector<std::string> openAfterPass_;
    std::weak_ptr<engine::Node> root_;  // the open window's content
};
