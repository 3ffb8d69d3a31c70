/*
 * Checks that a hint has something to point at, then launches a self-removing HintPointer effect
 * towards it.
 */
#include "hints/HelperApply.h"

#include "engine/core/Node.h"
#include "hints/HintPointer.h"

bool HelperApply::applyEffectToNodeOnGameLayer(engine::Node* gameLayer, const std::string& nodeName) {
    if (!gameLayer || nodeName.empty()) return false;
    engine::Node* child = gameLayer->getChildByName(nodeName);
    if (!child) return false;
    return HintPointer::launch(HintPointer::Kind::Galaxy, gameLayer, kGameLayerZOrder, child, false) != nullptr;
}

bool HelperApply::applyBtnBackEffect(engine::Node* backButton, engine::Node* gameLayer) {
    if (!backButton || !gameLayer || !backButton->getParent()) return false;
    // Added beside the button under the same parent, so its position needs no conversion;
    // gameLayer only has to be non-null.
    return HintPointer::launch(HintPointer::Kind::Meteor, backButton->getParent(), kBackButtonZOrder, backButton,
                               false) != nullptr;
}
