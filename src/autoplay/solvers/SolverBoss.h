// The boss fight's close-up: the countdown runs from the moment the room opens, so the solver does not wait
// for the hint. When the action is this boss's, it drags the tool the action names (the inventory bar's
// picture of it) onto the fight at once. A boss whose tool is not in the bar, or an action elsewhere while
// the fight runs, cannot be won: the solver says so rather than let the countdown run out.
#pragma once

#include "autoplay/solvers/AutoplaySolver.h"

class SolverBoss : public AutoplaySolver {
public:
    SolverMove solve(SolverContext& context) override;
};
