// A session of a room: the location session itself and each of its three state sessions. The location
// session starts its state sessions and activates and deactivates them as the room changes state.
#pragma once

class IGameSession {
public:
    virtual ~IGameSession() = default;
    // The zoom buttons; true when the view was zoomed (or unzoomed).
    virtual bool tryZoom() = 0;
    virtual bool tryUnZoom() = 0;
    virtual bool tryStartGameSession() = 0;
    virtual void activateState() = 0;
    virtual void deactivateState() = 0;
    virtual bool tryExecuteHint() = 0;
};
