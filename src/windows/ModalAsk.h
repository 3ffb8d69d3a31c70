// A question window (the reward-video offer, the no-connection notice): a base window with the base opening
// policy whose button of the given name closes it.
#pragma once

#include <memory>
#include <string>

#include "windows/BaseModal.h"

class ModalAsk : public BaseModal, public std::enable_shared_from_this<ModalAsk> {
public:
    ModalAsk(std::string layoutPath, std::string closeButtonName);

    void afterInitCall() override;
    std::shared_ptr<BaseModal> getCurrentPtr() override;
    const std::string& getCloseButtonName() const { return closeButtonName_; }

private:
    std::string closeButtonName_;
};
