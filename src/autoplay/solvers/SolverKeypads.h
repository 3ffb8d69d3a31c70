// The two keypads: when the action is this window's and its keys are there to press, the solver types the
// code the player read elsewhere (the notebook), clearing what was typed before, in one move; the keypad
// on the way to another room then presses "enter". While the action is a tool step of the window, the hint
// applies the tool. The keypad that guards another puzzle, once open, leaves the window to the solvers of
// what it unblocked.
#pragma once

#include <memory>

#include "autoplay/solvers/AutoplaySolver.h"

class CodeNotebook;

class SolverTypeTextAndIfRightOpenLocation : public AutoplaySolver {
public:
    explicit SolverTypeTextAndIfRightOpenLocation(std::shared_ptr<CodeNotebook> notebook) : notebook_(std::move(notebook)) {}
    SolverMove solve(SolverContext& context) override;

private:
    std::shared_ptr<CodeNotebook> notebook_;
};

class SolverTypeTextAndIfRightUnBlock : public AutoplaySolver {
public:
    explicit SolverTypeTextAndIfRightUnBlock(std::shared_ptr<CodeNotebook> notebook) : notebook_(std::move(notebook)) {}
    SolverMove solve(SolverContext& context) override;

private:
    std::shared_ptr<CodeNotebook> notebook_;
};
