/*
 * Switches a node's visibility and tells the listener within the same call, so the listener's code
 * has already run when the animate call returns.
 */
#include "windows/CommonAnimator.h"

#include "engine/core/Node.h"

void CommonAnimator::animateOpenModal(engine::Node* node, const AnimationModalAddData& /*data*/,
                                      std::shared_ptr<IListenerAnimator> listener) const {
    if (!node) return;
    // An action still running from before could go on changing the node after it is shown.
    node->stopAllActions();
    node->setVisible(true);
    if (listener) listener->onEndAnimationOpen();
}

void CommonAnimator::animateCloseModal(engine::Node* node, const AnimationModalAddData& /*data*/,
                                       std::shared_ptr<IListenerAnimator> listener) const {
    if (node) node->setVisible(false);
    if (listener) listener->onEndAnimationClose();
}
