/*
 * Resolves the node's path inside the window first, so that the flight and the cooldown happen
 * only for a target that exists.
 */
#include "hints/executors/FieldInitializerGetTool.h"

#include "app/Utility.h"
#include "hints/HintCooldown.h"
#include "hints/HintPointer.h"

void FieldInitializerGetTool::executeHint(engine::Node* windowRoot) {
    if (!windowRoot || action_.nodeName.empty()) return;
    engine::Node* target = Utility::tryGetNodeFromName(action_.nodeName, windowRoot);
    if (!target) return;
    HintPointer::launch(HintPointer::Kind::Sun, windowRoot, kZOrder, target, false);
    HintCooldown::start();
}
