// Decides whether a window may open now, and records that it opened or closed.
#pragma once

class IPolicyOpeningModalWindow {
public:
    virtual ~IPolicyOpeningModalWindow() = default;
    // Asked by tryOpen().
    virtual bool canOpenWindow() const = 0;
    // Asked by tryOpenAnywhere(), which opens above everything else.
    virtual bool canOpenWindowWhenAnywhere() const = 0;
    virtual void onOpenWindow() = 0;
    virtual void onCloseWindow() = 0;
};
