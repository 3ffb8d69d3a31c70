// One timed entry of a cutscene: at its second, the subtitle changes to `text` (a translation key; empty
// leaves the subtitle as it is) in `color`, and the sound effect `effect` plays (empty: none). `path` is the
// dotted node path of the subtitle when the cutscene layout has no direct child "txt".
#pragma once

#include <string>

#include "engine/core/Math.h"

struct AnimationItemScene {
    std::string text;
    std::string effect;
    engine::Color4B color{255, 255, 255, 255};
    std::string path;
};
