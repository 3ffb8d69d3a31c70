// The behaviour of an "apply_tools_and_un_block_strategy" close-up: shows the steps as the flags say
// (window and room) and waits for the pending step's tool. With no step pending it stores the zone's flag
// and hands the open window to the second puzzle: the second puzzle's initializers join this opening and
// leave with it (they are held here, not by the window, so every opening starts from the flags again).
// Built at each tap; shared-owned (the tool slot holds it weakly).
#pragma once

#include <memory>
#include <string>

#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "windows/IFIeildInitializer.h"

class IModal;
class IStrategyZoomZone;
class InnerPuzzleWindow;

class FieldInitializerApplyToolAndUnblock : public IFIeildInitializer,
                                            public IListenerAnimation,
                                            public std::enable_shared_from_this<FieldInitializerApplyToolAndUnblock> {
public:
    FieldInitializerApplyToolAndUnblock(std::string zoneId, ToolStepSlot::Steps steps, std::weak_ptr<IModal> window,
                                        engine::Node* layer, std::shared_ptr<IStrategyZoomZone> inner,
                                        engine::Node* zoneNode);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* root);
    const ToolStepSlot& getSlot() const { return slot_; }

private:
    std::string zoneId_;
    ToolStepSlot::Steps steps_;
    std::weak_ptr<IModal> window_;
    std::weak_ptr<engine::Node> layer_;
    std::shared_ptr<IStrategyZoomZone> inner_;
    std::weak_ptr<engine::Node> zoneNode_;
    std::weak_ptr<engine::Node> root_;
    std::shared_ptr<InnerPuzzleWindow> innerWindow_;  // while the second puzzle shares this opening
    ToolStepSlot slot_;
};
