// The plain policy: one window at a time through tryOpen (the open-window flag of CacheWindow);
// tryOpenAnywhere is always allowed. Opening sets the flag, closing clears it.
#pragma once

#include "windows/IPolicyOpeningModalWindow.h"

class BasePolicyOpeningWindow : public IPolicyOpeningModalWindow {
public:
    bool canOpenWindow() const override;
    bool canOpenWindowWhenAnywhere() const override;
    void onOpenWindow() override;
    void onCloseWindow() override;
};
