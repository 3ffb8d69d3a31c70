// The description of a room's item: which node of the room layout it is.
#pragma once

#include <string>

#include "location/IObjectGameLogic.h"

class IBaseDesc : public IObjectGameLogic {
public:
    // A dotted node path in the room layout.
    virtual std::string getNodeName() const = 0;
};
