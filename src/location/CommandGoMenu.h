// The menu button's command: back to the main menu through a 0.3 s fade.
#pragma once

#include "windows/ICommand.h"

class CommandGoMenu : public ICommand {
public:
    static constexpr float kFadeSeconds = 0.3f;
    void execute() override;
};
