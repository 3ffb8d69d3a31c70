/*
 * Handles the typed code of a keypad that guards another puzzle, and hands the open window to that
 * puzzle. Two paths lead to initAsPassed: onTyped, at the moment the code becomes right, and
 * recalculateState, when the window is rebuilt for a zone that is already solved. An unsolved zone
 * goes through the base class, which shows the steps and binds the keys.
 */
#include "puzzles/type_text_and_if_right_un_block/FieldInitializerTypeTextAndUnblockZoomZone.h"

#include "app/Utility.h"
#include "engine/core/Node.h"
#include "puzzles/IStrategyZoomZone.h"
#include "windows/IModal.h"

FieldInitializerTypeTextAndUnblockZoomZone::FieldInitializerTypeTextAndUnblockZoomZone(
    KeypadData data, std::vector<std::string> closed, std::vector<std::string> open,
    std::shared_ptr<IStrategyZoomZone> inner, engine::Node* zoneNode, engine::Node* layer,
    const std::shared_ptr<IModal>& window)
    : KeypadFieldInitializer(std::move(data), layer, window),
      closed_(std::move(closed)),
      open_(std::move(open)),
      inner_(std::move(inner)) {
    // Kept as a weak pointer, so the window does not hold the room's node alive.
    if (zoneNode) zoneNode_ = zoneNode->shared_from_this();
}

const KeypadFieldInitializer::Keys& FieldInitializerTypeTextAndUnblockZoomZone::keys() const {
    // Built once and shared by every keypad of this kind; the returned reference stays valid
    // because the vector is static.
    static const Keys keys = {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'},
                              {"6", '6'}, {"7", '7'}, {"8", '8'}, {"9", '9'}, {"0", '0'}};
    return keys;
}

void FieldInitializerTypeTextAndUnblockZoomZone::recalculateState(engine::Node* root) {
    if (solved()) {
        // The solved path skips the base class, so the listener is let go here before the inner
        // puzzle takes the window.
        releaseListener();
        initAsPassed(root);
        return;
    }
    KeypadFieldInitializer::recalculateState(root);
}

void FieldInitializerTypeTextAndUnblockZoomZone::onTyped(engine::Node* root) {
    // Once solved, the keys (hidden or not) hand the window over only once.
    if (solved() || !typedCodeIsRight()) return;
    // Marked before the handover, so that a further key press already finds the zone solved and
    // stops at the test above.
    markSolved();
    initAsPassed(root);
}

void FieldInitializerTypeTextAndUnblockZoomZone::initAsPassed(engine::Node* root) {
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The same paths are applied to the room layer and to the window content; a room that is gone
    // is skipped and the window is still updated.
    for (engine::Node* place : {layer.get(), root}) {
        if (!place) continue;
        Utility::setVisibility(open_, place, true);
        Utility::setVisibility(closed_, place, false);
    }
    std::shared_ptr<IModal> window = window_.lock();
    if (!inner_ || !window) return;
    std::shared_ptr<engine::Node> zoneNode = zoneNode_.lock();
    // The inner strategy is initialised before it is executed, as it would be for a zone of its
    // own; the zone node may be null here.
    inner_->initZoomZone(zoneNode.get());
    inner_->execute(window);  // the window is open: the inner puzzle's initializer joins it at once
}
