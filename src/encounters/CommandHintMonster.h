// The hint command of a boss fight: the scenario hint service points at what to do next, with the
// registry's game layer and back button, as in exploration.
#pragma once

#include "windows/ICommand.h"

class CommandHintMonster : public ICommand {
public:
    void execute() override;
};
