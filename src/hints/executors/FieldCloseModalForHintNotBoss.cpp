/*
 * Resolves the close button among the window's direct children on each call, and ends silently
 * when the window or the button is missing.
 */
#include "hints/executors/FieldCloseModalForHintNotBoss.h"

#include "engine/core/Node.h"
#include "hints/HintPointer.h"

void FieldCloseModalForHintNotBoss::executeHint(engine::Node* windowRoot) {
    if (!windowRoot) return;
    engine::Node* close = windowRoot->getChildByName(kCloseName);
    if (!close) return;
    HintPointer::launch(HintPointer::Kind::Flower, windowRoot, kZOrder, close, true);
}
