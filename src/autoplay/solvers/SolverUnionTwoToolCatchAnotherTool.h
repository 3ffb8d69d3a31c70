// The close-up where two tools become a third ("apply_tool_for_tool_and_get_other_tool"): when the action is
// this window's, a UNION (or APPLY) action drags the tool it names into the window from the inventory bar,
// and any other action taps the node it names (the new tool's button). A tool the bar does not show leaves
// it to the hint.
#pragma once

#include "autoplay/solvers/AutoplaySolver.h"

class SolverUnionTwoToolCatchAnotherTool : public AutoplaySolver {
public:
    SolverMove solve(SolverContext& context) override;
};
