// Closes a window, if it still exists.
#pragma once

#include <memory>

#include "windows/ICommand.h"
#include "windows/IModal.h"

class NewCommandCloseWindow : public ICommand {
public:
    explicit NewCommandCloseWindow(std::weak_ptr<IModal> window) : window_(std::move(window)) {}
    void execute() override;

private:
    std::weak_ptr<IModal> window_;
};
