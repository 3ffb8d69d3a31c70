// Shows and hides a window's content. The animator must call the listener's matching end operation exactly
// once per call, at once or when a timed animation ends; node may be null (nothing to animate).
#pragma once

#include <memory>

#include "windows/AnimationModalAddData.h"
#include "windows/IListenerAnimator.h"

namespace engine {
class Node;
}

class ICreatorAnimationModal {
public:
    virtual ~ICreatorAnimationModal() = default;
    virtual void animateOpenModal(engine::Node* node, const AnimationModalAddData& data,
                                  std::shared_ptr<IListenerAnimator> listener) const = 0;
    virtual void animateCloseModal(engine::Node* node, const AnimationModalAddData& data,
                                   std::shared_ptr<IListenerAnimator> listener) const = 0;
};
