// A room's hidden-object search, played from its panel: it reads the silhouettes the panel shows, finds in
// the room the object each one stands for (the room's location file pairs each object's node with its
// silhouette's picture), pans the room when that object lies off screen, and taps it. While every shown
// silhouette is still fading out (its object found, its cell about to refill) it lets the clock run until a
// new one moves in.
#pragma once

#include "autoplay/solvers/AutoplaySolver.h"

class SolverHiddenObject : public AutoplaySolver {
public:
    // How long the panel may take to hand a freed cell to the next silhouette (it fades out in 1.7 s).
    static constexpr float kRefillWaitSeconds = 2.5f;
    static constexpr float kPollSeconds = 0.25f;
    static constexpr int kPanAttempts = 3;
    static constexpr const char* kPanel = "interface_ho";

    SolverMove solve(SolverContext& context) override;
};
