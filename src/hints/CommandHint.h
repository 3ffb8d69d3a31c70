// The hint command of exploration: asks the scenario hint service to point at the next scenario action,
// with the registry's game layer and back button. What the hint shows is the service's business.
#pragma once

#include "windows/ICommand.h"

class CommandHint : public ICommand {
public:
    void execute() override;
};
