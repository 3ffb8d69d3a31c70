// The tool puzzle's close-up without waiting for the hint: when the action is this window's, an APPLY
// action drags the tool it names (the inventory bar's picture of it) into the window, and any other action
// taps the node it names (the tool to take). A tool the bar does not show leaves it to the hint.
#pragma once

#include "autoplay/solvers/AutoplaySolver.h"

class SolverApplyToolsAndGetOtherTool : public AutoplaySolver {
public:
    SolverMove solve(SolverContext& context) override;
};
