// The behaviour of an "apply_tool_and_open_door" close-up: at every opening and after every performed
// step it shows the steps as the flags say (in the window and the room) and waits for the pending step's
// tool. With no step pending the zone counts as solved: the close-up closes and the room shows the door
// open. Built at each tap for that opening; shared-owned (the tool slot holds it weakly).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "windows/IFIeildInitializer.h"

class IModal;

class FieldInitializerApplyToolAndOpenDoor
    : public IFIeildInitializer,
      public IListenerAnimation,
      public std::enable_shared_from_this<FieldInitializerApplyToolAndOpenDoor> {
public:
    FieldInitializerApplyToolAndOpenDoor(std::string zoneId, std::string locationId, std::string doorNode,
                                         ToolStepSlot::Steps steps, std::weak_ptr<IModal> window,
                                         engine::Node* layer);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* root);
    const ToolStepSlot& getSlot() const { return slot_; }

private:
    std::string zoneId_;
    std::string locationId_;
    std::string doorNode_;
    ToolStepSlot::Steps steps_;
    std::weak_ptr<IModal> window_;
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<engine::Node> root_;
    ToolStepSlot slot_;
};
