/*
 * Passes the room pointer on to HelperApply and lights the way back in place.
 */
#include "hints/HelperEffect.h"

#include "engine/core/Node.h"
#include "hints/HelperApply.h"
#include "hints/HelperHintService.h"

bool HelperEffect::applyEffectToNodeOnGameLayer(engine::Node* gameLayer, const std::string& nodeName) {
    return HelperApply::applyEffectToNodeOnGameLayer(gameLayer, nodeName);
}

bool HelperEffect::applyBtnBackEffect(engine::Node* backButton) {
    if (!backButton) return false;
    engine::Node* glow = backButton->getChildByName(kBackGlowName);
    if (!glow) return false;
    // Making the child visible already counts as showing something: the result is true even if
    // wrap() sets no shader.
    glow->setVisible(true);
    HelperHintService::wrap(glow);
    return true;
}
