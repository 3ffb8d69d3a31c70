// The close-up that reveals a password. Whenever such a close-up shows its password, the solver notes it
// down by the key the content stores it under (as a player writes down the code on a note). When the
// action is this window's, it taps the node that reveals the password.
#pragma once

#include <memory>

#include "autoplay/solvers/AutoplaySolver.h"

class CodeNotebook;

class SolverGeneratePasswordAndSetOpen : public AutoplaySolver {
public:
    explicit SolverGeneratePasswordAndSetOpen(std::shared_ptr<CodeNotebook> notebook) : notebook_(std::move(notebook)) {}
    // A new run: the codes of another game are no longer known.
    void startRun() override;
    SolverMove solve(SolverContext& context) override;

private:
    std::shared_ptr<CodeNotebook> notebook_;
};
