// The no-internet window of the end-of-game screen; its button "btn_ok" closes it.
#pragma once

#include <memory>
#include <string>

#include "windows/BaseModal.h"

class ModalGameEnd : public BaseModal, public std::enable_shared_from_this<ModalGameEnd> {
public:
    static constexpr const char* kCloseButton = "btn_ok";

    explicit ModalGameEnd(std::string layoutPath);

    void afterInitCall() override;
    std::shared_ptr<BaseModal> getCurrentPtr() override;
};
