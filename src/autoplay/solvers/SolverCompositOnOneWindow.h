// A close-up made of several puzzles: each part's solver, in the file's order, gets the move; the first
// that makes one wins. Parts without a solver are left to the hint.
#pragma once

#include "autoplay/solvers/AutoplaySolver.h"

class SolverCompositOnOneWindow : public AutoplaySolver {
public:
    SolverMove solve(SolverContext& context) override;
};
