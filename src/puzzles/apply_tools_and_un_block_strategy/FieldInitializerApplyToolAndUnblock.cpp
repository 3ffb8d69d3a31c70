/*
 * Runs one opening of the close-up in two stages chosen by the stored flags. onInit and the end of
 * a tool animation both lead to recalculateState, which either leaves a pending step waiting in
 * the slot or, with none left, starts the second puzzle on the same content. The slot, the content
 * root and the inner window belong to a single opening, and onDestroy drops them.
 */
#include "puzzles/apply_tools_and_un_block_strategy/FieldInitializerApplyToolAndUnblock.h"

#include "engine/core/Node.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/apply_tools_and_un_block_strategy/InnerPuzzleWindow.h"
#include "windows/IModal.h"

FieldInitializerApplyToolAndUnblock::FieldInitializerApplyToolAndUnblock(std::string zoneId, ToolStepSlot::Steps steps,
                                                                         std::weak_ptr<IModal> window,
                                                                         engine::Node* layer,
                                                                         std::shared_ptr<IStrategyZoomZone> inner,
                                                                         engine::Node* zoneNode)
    : zoneId_(std::move(zoneId)), steps_(std::move(steps)), window_(std::move(window)), inner_(std::move(inner)) {
    // Both nodes are kept as weak references so that this object does not keep a room alive; a
    // null argument leaves the reference empty.
    if (layer) layer_ = layer->shared_from_this();
    if (zoneNode) zoneNode_ = zoneNode->shared_from_this();
}

void FieldInitializerApplyToolAndUnblock::onInit(engine::Node* root) {
    root_.reset();
    if (root) root_ = root->shared_from_this();
    recalculateState(root);
}

void FieldInitializerApplyToolAndUnblock::onDestroy(engine::Node* root) {
    slot_.release();
    // Moving the pointer out empties innerWindow_ before the second puzzle's initializers run, so
    // the next onInit can build a new one.
    if (std::shared_ptr<InnerPuzzleWindow> inner = std::move(innerWindow_)) inner->destroyAll(root);
    root_.reset();
}

void FieldInitializerApplyToolAndUnblock::onEnd(engine::Node* node) {
    std::shared_ptr<engine::Node> root = root_.lock();
    // An animation that ends after the window closed, or on the content of another opening, must
    // not touch the present state.
    if (!root || root.get() != node) return;
    recalculateState(node);
}

void FieldInitializerApplyToolAndUnblock::recalculateState(engine::Node* root) {
    std::shared_ptr<engine::Node> layer = layer_.lock();
    if (slot_.findCurrentStep(steps_, root, layer.get(), weak_from_this())) return;
    // The whole puzzle is through only now, not at its first step: zones blocked by this one wait till here.
    ToolStepSlot::setFlag(zoneId_);
    std::shared_ptr<IModal> window = window_.lock();
    // recalculateState can run more than once per opening; innerWindow_ is set before the second
    // puzzle starts, so the puzzle is not started twice.
    if (window && root && inner_ && !innerWindow_) {
        innerWindow_ = std::make_shared<InnerPuzzleWindow>(window, root);
        inner_->initZoomZone(zoneNode_.lock().get());
        inner_->execute(innerWindow_);
    }
    ToolStepSlot::showAllSteps(steps_, layer.get(), true);
}
