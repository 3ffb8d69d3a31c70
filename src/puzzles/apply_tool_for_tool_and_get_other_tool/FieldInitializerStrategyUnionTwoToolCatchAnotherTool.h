// The behaviour of an "apply_tool_for_tool_and_get_other_tool" close-up. While steps are pending it waits
// for the pending step's tool (the steps change the window only). With none pending, the steps' shown
// nodes give way to the button of the new tool, which hands it out once. Holds no progress: the new tool's
// flag says whether the exchange happened. Shared-owned (the tool slot holds it weakly).
#pragma once

#include <memory>
#include <string>

#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "windows/IFIeildInitializer.h"

class FieldInitializerStrategyUnionTwoToolCatchAnotherTool
    : public IFIeildInitializer,
      public IListenerAnimation,
      public std::enable_shared_from_this<FieldInitializerStrategyUnionTwoToolCatchAnotherTool> {
public:
    FieldInitializerStrategyUnionTwoToolCatchAnotherTool(std::string zoneId, std::string toolIdForFind,
                                                         std::string toolNodeName, std::string toolIdOnZoomZone,
                                                         ToolStepSlot::Steps steps);

    void onInit(engine::Node* root) override;
    // Closing the solved window hands the new tool out if the button was not tapped; then drops the slot.
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* root);
    const ToolStepSlot& getSlot() const { return slot_; }

private:
    bool anyStepPending() const;
    // Hands out the new tool and uses up the old one; nothing when the exchange already happened.
    void payOut() const;

    std::string zoneId_;
    std::string toolIdForFind_;
    std::string toolNodeName_;
    std::string toolIdOnZoomZone_;
    ToolStepSlot::Steps steps_;
    std::weak_ptr<engine::Node> root_;
    ToolStepSlot slot_;
};
