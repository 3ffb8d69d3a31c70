/*
 * Fills in the note and follows its steps during one opening. onInit writes the code before
 * recalculateState arranges the steps; the end of a step's animation runs recalculateState again.
 * Once the slot finds no pending step, the note's container is put at its end position.
 */
#include "puzzles/apply_tool_generatetext_move/FieldInitializerApplyToolGenerateTextAndMove.h"

#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzles/apply_tool_generatetext_move/StrategyApplyToolGenerateTextAndMove.h"

FieldInitializerApplyToolGenerateTextAndMove::FieldInitializerApplyToolGenerateTextAndMove(
    std::string key, std::string zoneId, std::string containerPath, engine::Vec2 endPosition,
    ToolStepSlot::Steps steps, engine::Node* layer)
    : key_(std::move(key)),
      zoneId_(std::move(zoneId)),
      containerPath_(std::move(containerPath)),
      endPosition_(endPosition),
      steps_(std::move(steps)) {
    if (layer) layer_ = layer->shared_from_this();
}

void FieldInitializerApplyToolGenerateTextAndMove::onInit(engine::Node* root) {
    root_.reset();
    if (root) root_ = root->shared_from_this();
    // For a container named "note" the label is "note.txt". It may be a text or a button; any
    // other node, or none, is left without the code.
    engine::Node* label = Utility::tryGetNodeFromName(containerPath_ + ".txt", root);
    const std::string code = StrategyApplyToolGenerateTextAndMove::codeFor(key_);
    if (auto* text = dynamic_cast<engine::Text*>(label)) {
        text->setString(code);
    } else if (auto* button = dynamic_cast<engine::Button*>(label)) {
        button->setTitleText(code);
    }
    recalculateState(root);
}

void FieldInitializerApplyToolGenerateTextAndMove::onDestroy(engine::Node* /*root*/) {
    slot_.release();
    root_.reset();
}

void FieldInitializerApplyToolGenerateTextAndMove::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // Only the end of an animation on the current root counts; after onDestroy there is no root
    // and the call is ignored.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

void FieldInitializerApplyToolGenerateTextAndMove::recalculateState(engine::Node* root) {
    std::shared_ptr<engine::Node> layer = layer_.lock();
    if (slot_.findCurrentStep(steps_, root, layer.get(), weak_from_this())) return;
    // Also reached from onInit, so a note whose steps were done earlier opens already moved.
    if (engine::Node* container = Utility::tryGetNodeFromName(containerPath_, root))
        container->setPosition(endPosition_);
}
