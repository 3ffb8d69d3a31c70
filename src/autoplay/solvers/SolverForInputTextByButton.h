// The digit-wheel lock: when the action is this window's, it turns each wheel, by the shorter way, from the
// digit it shows to the digit of the code the player read elsewhere (the notebook), all in one move. A code
// the player has not read yet is a dead end, reported as such.
#pragma once

#include <memory>

#include "autoplay/solvers/AutoplaySolver.h"

class CodeNotebook;

class SolverForInputTextByButton : public AutoplaySolver {
public:
    explicit SolverForInputTextByButton(std::shared_ptr<CodeNotebook> notebook) : notebook_(std::move(notebook)) {}
    SolverMove solve(SolverContext& context) override;

private:
    std::shared_ptr<CodeNotebook> notebook_;
};
