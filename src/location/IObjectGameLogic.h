// Anything of a room the game logic identifies and asks about.
#pragma once

#include <string>

class IObjectGameLogic {
public:
    virtual ~IObjectGameLogic() = default;
    virtual std::string getIDObject() = 0;
    virtual bool wasPassed() const = 0;
    virtual bool canRepeatItActivate() const = 0;
};
