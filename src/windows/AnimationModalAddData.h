// Extra data a window hands its animator. Windows always pass kUp; the only animator in the game shows and
// hides at once and does not read it.
#pragma once

#include <cstdint>

class AnimationModalAddData {
public:
    static constexpr int32_t kUp = 100;

    explicit AnimationModalAddData(int32_t up = kUp) : up_(up) {}
    int32_t getUp() const { return up_; }

private:
    int32_t up_;
};
