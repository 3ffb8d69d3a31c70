/*
 * Tracks the window root weakly, so hint executors run only on content that still exists.
 */
#include "hints/FieldInitializerForHintImpl.h"

#include "engine/core/Node.h"

void FieldInitializerForHintImpl::onInit(engine::Node* root) {
    if (root) {
        root_ = root->shared_from_this();
    } else {
        root_.reset();
    }
}

void FieldInitializerForHintImpl::onDestroy(engine::Node* /*root*/) {
    root_.reset();
}

void FieldInitializerForHintImpl::setExecutorHintAndExecute(std::shared_ptr<IExecutorHint> executor) {
    // The locked pointer keeps the root alive until the executor returns, even if the hint closes
    // the window.
    std::shared_ptr<engine::Node> root = root_.lock();
    if (root && executor) executor->executeHint(root.get());
}

engine::Node* FieldInitializerForHintImpl::getRoot() const {
    return root_.lock().get();
}
