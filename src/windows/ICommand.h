// An action bound to a button (of a window or of the location HUD).
#pragma once

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
};
