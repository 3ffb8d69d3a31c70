// Told by a state session that its state is over (the location session).
#pragma once

#include "location/StateLocation.h"

class IListenerStateLocation {
public:
    virtual ~IListenerStateLocation() = default;
    virtual void onEndStateLocation(StateLocation ended) = 0;
};
