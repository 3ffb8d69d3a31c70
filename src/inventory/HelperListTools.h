// The size unit of the inventory bar's cells: the content size of "anchor.png" times 0.8, read the first
// time it is asked for (a missing image gives the zero size). Process-wide.
#pragma once

#include "engine/core/Math.h"

class HelperListTools {
public:
    static constexpr const char* kUnitImage = "anchor.png";
    static constexpr float kUnitScale = 0.8f;

    static HelperListTools& Instance();

    // (W, H): a cell is 2W wide and 1.2H high.
    const engine::Size& getSize();
    // Forget the measured size, so that the next getSize() reads the image again (tests switching content).
    void resetForTest() { measured_ = false; }

private:
    HelperListTools() = default;
    engine::Size size_;
    bool measured_ = false;
};
