// The process-wide open-window flag: true while a window opened through a BasePolicyOpeningWindow is open.
// Zoom zones read it before letting a tap open anything; scenes clear it when they are built.
#pragma once

class CacheWindow {
public:
    static CacheWindow& Instance();

    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }

private:
    CacheWindow() = default;
    bool open_ = false;
};
