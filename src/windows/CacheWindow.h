// The process-wide open-window flag: true while a window opened through a BasePolicyOpeningWindow is open.
// Zoom zones read it before letting a tap open anything; scenes clear it when they are built.
// It also remembers which window is open, for the keys that close it (Esc); closing, or a scene clearing
// the flag, forgets it.
#pragma once

#include <memory>

class IModal;

class CacheWindow {
public:
    static CacheWindow& Instance();

    bool isOpen() const { return open_; }
    void setOpen(bool open) {
        open_ = open;
        if (!open) openWindow_.reset();
    }
    // The window that set the flag last; null when none is open or it is gone.
    std::shared_ptr<IModal> openWindow() const { return open_ ? openWindow_.lock() : nullptr; }
    void setOpenWindow(std::weak_ptr<IModal> window) { openWindow_ = std::move(window); }

private:
    CacheWindow() = default;
    bool open_ = false;
    std::weak_ptr<IModal> openWindow_;
};
