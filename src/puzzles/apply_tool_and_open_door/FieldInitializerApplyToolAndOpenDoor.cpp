/*
 * Drives one opening of the close-up. Opening it and the end of a step's animation both lead to
 * recalculateState, where the tool slot picks the pending step; when it finds none, the zone's
 * flag is set, the window is asked to close and the room is redrawn. Window, room layer and root
 * are held weakly and locked before use.
 */
#include "puzzles/apply_tool_and_open_door/FieldInitializerApplyToolAndOpenDoor.h"

#include "app/Utility.h"
#include "engine/core/Node.h"
#include "windows/IModal.h"

FieldInitializerApplyToolAndOpenDoor::FieldInitializerApplyToolAndOpenDoor(
    std::string zoneId, std::string locationId, std::string doorNode, ToolStepSlot::Steps steps,
    std::weak_ptr<IModal> window, engine::Node* layer)
    : zoneId_(std::move(zoneId)),
      locationId_(std::move(locationId)),
      doorNode_(std::move(doorNode)),
      steps_(std::move(steps)),
      window_(std::move(window)) {
    if (layer) layer_ = layer->shared_from_this();
}

void FieldInitializerApplyToolAndOpenDoor::onInit(engine::Node* root) {
    root_.reset();
    if (root) root_ = root->shared_from_this();
    recalculateState(root);
}

void FieldInitializerApplyToolAndOpenDoor::onDestroy(engine::Node* /*root*/) {
    slot_.release();
    root_.reset();
}

void FieldInitializerApplyToolAndOpenDoor::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // An end reported for another node, or after onDestroy cleared root_, changes nothing.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

void FieldInitializerApplyToolAndOpenDoor::recalculateState(engine::Node* root) {
    std::shared_ptr<engine::Node> layer = layer_.lock();
    if (slot_.findCurrentStep(steps_, root, layer.get(), weak_from_this())) return;
    // Set before the checks below, so the zone counts as solved even when the window or the layer
    // is gone.
    ToolStepSlot::setFlag(zoneId_);
    // Asked from inside the opening (every step was already done), the close waits for the opening's end.
    if (std::shared_ptr<IModal> window = window_.lock()) window->tryClose();
    if (!layer) return;
    ToolStepSlot::showAllSteps(steps_, layer.get(), true);
    if (!doorNode_.empty()) Utility::setVisibility({doorNode_}, layer.get(), true);
}
