/*
 * Binds the fixed close button through the base window; getCurrentPtr needs the object to be owned
 * by a shared_ptr.
 */
#include "windows/ModalGameEnd.h"

ModalGameEnd::ModalGameEnd(std::string layoutPath) : BaseModal(std::move(layoutPath)) {}

void ModalGameEnd::afterInitCall() {
    activateCloseOnTap(kCloseButton);
}

std::shared_ptr<BaseModal> ModalGameEnd::getCurrentPtr() {
    return shared_from_this();
}
