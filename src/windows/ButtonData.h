// A button binding of a window: the title (a translation key; the button shows its translation) and the
// command run when a touch ends on the button (none when null).
#pragma once

#include <memory>
#include <string>

#include "windows/ICommand.h"

struct ButtonData {
    std::string title;
    std::shared_ptr<ICommand> command;
};
