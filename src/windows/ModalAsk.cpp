/*
 * Gives the stored button name to the base window's close-on-tap binding.
 */
#include "windows/ModalAsk.h"

ModalAsk::ModalAsk(std::string layoutPath, std::string closeButtonName)
    : BaseModal(std::move(layoutPath)), closeButtonName_(std::move(closeButtonName)) {}

void ModalAsk::afterInitCall() {
    activateCloseOnTap(closeButtonName_);
}

// The window must already be owned by a shared_ptr; otherwise shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<BaseModal> ModalAsk::getCurrentPtr() {
    return shared_from_this();
}
