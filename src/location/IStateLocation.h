// A state session says which room state it runs.
#pragma once

#include "location/StateLocation.h"

class IStateLocation {
public:
    virtual ~IStateLocation() = default;
    virtual StateLocation getStateLocation() const = 0;
};
