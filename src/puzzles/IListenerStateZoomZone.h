// Told by a strategy that its zone should switch to its solved ("passed") strategy. The zone registers
// itself with its strategy at every scene build; none of the game's strategies calls it today.
#pragma once

class IListenerStateZoomZone {
public:
    virtual ~IListenerStateZoomZone() = default;
    virtual void changeOnStateActive() = 0;
};
