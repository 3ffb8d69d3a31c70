// Shows and hides a window's content at once, with no timed animation.
#pragma once

#include "windows/ICreatorAnimationModal.h"

class CommonAnimator : public ICreatorAnimationModal {
public:
    // Null node: nothing, and the listener is not told. Otherwise stops the node's actions, shows it and
    // tells the listener at once.
    void animateOpenModal(engine::Node* node, const AnimationModalAddData& data,
                          std::shared_ptr<IListenerAnimator> listener) const override;
    // Hides the node (when there is one) and tells the listener at once.
    void animateCloseModal(engine::Node* node, const AnimationModalAddData& data,
                           std::shared_ptr<IListenerAnimator> listener) const override;
};
