// The behaviour of an "apply_tool_generatetext_move" close-up: writes the stored code on the note
// ("<container>.txt"), shows the steps as the flags say (window and room) and waits for the pending step's
// tool; with no step pending the note's container stands at its end position. Built at each tap;
// shared-owned (the tool slot holds it weakly).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "windows/IFIeildInitializer.h"

class FieldInitializerApplyToolGenerateTextAndMove
    : public IFIeildInitializer,
      public IListenerAnimation,
      public std::enable_shared_from_this<FieldInitializerApplyToolGenerateTextAndMove> {
public:
    FieldInitializerApplyToolGenerateTextAndMove(std::string key, std::string zoneId, std::string containerPath,
                                                 engine::Vec2 endPosition, ToolStepSlot::Steps steps,
                                                 engine::Node* layer);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* root);

private:
    std::string key_;
    std::string zoneId_;
    std::string containerPath_;
    engine::Vec2 endPosition_;
    ToolStepSlot::Steps steps_;
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<engine::Node> root_;
    ToolStepSlot slot_;
};
