/*
 * Locks the watched node at each event and sets a fixed opacity, so an opacity the node had before
 * the opening is not restored.
 */
#include "windows/ModalListener.h"

#include "engine/core/Node.h"

ModalListener::ModalListener(engine::Node* node) {
    // shared_from_this needs a node that a shared_ptr already owns.
    if (node) node_ = node->shared_from_this();
}

void ModalListener::onOpen() {
    if (std::shared_ptr<engine::Node> node = node_.lock()) node->setOpacity(kDimmedOpacity);
}

void ModalListener::onClose() {
    if (std::shared_ptr<engine::Node> node = node_.lock()) node->setOpacity(kFullOpacity);
}
