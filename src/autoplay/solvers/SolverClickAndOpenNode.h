// A close-up with a message and a button ("click_and_open_node"): the player reads the message and presses
// the button once per opening (whatever else is shown is the window's "close"); afterwards the hint leads
// on.
#pragma once

#include <memory>

#include "autoplay/solvers/AutoplaySolver.h"

class SolverClickAndOpenNode : public AutoplaySolver {
public:
    SolverMove solve(SolverContext& context) override;

private:
    std::weak_ptr<engine::Node> pressedIn_;  // the window content whose button was pressed
};
