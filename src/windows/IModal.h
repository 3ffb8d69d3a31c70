// A modal window as strategies and puzzles see it: it opens and closes, and takes field initializers. The
// window never knows the puzzle it shows; everything that gives its content behaviour is plugged in.
#pragma once

#include <memory>
#include <string>

#include "windows/IFIeildInitializer.h"

class IModal {
public:
    virtual ~IModal() = default;
    // Each returns true when it changed the state (see BaseModal for the exact rules).
    virtual bool tryOpen() = 0;
    // Opens above everything else in its layer, even while another window is open.
    virtual bool tryOpenAnywhere() = 0;
    virtual bool tryClose() = 0;
    virtual bool isOpen() const = 0;
    // Applied at every opening after the button bindings, in insertion order; at once if the window is open.
    virtual void addFieldInitializerToAll(std::shared_ptr<IFIeildInitializer> initializer) = 0;
    // One initializer per tag, replacing an earlier one (which is not told onDestroy); applied in ascending
    // tag order after the initializers for all; at once if the window is open.
    virtual void setFieldInitializerByTag(std::shared_ptr<IFIeildInitializer> initializer,
                                          const std::string& tag) = 0;
};
