// Told when a window has opened and when it closes. Windows hold their listeners weakly: the owner keeps the
// listener alive for as long as it wants to hear.
#pragma once

class IModalOpenListener {
public:
    virtual ~IModalOpenListener() = default;
    virtual void onOpen() = 0;
    virtual void onClose() = 0;
};
