// The solvers of the puzzle types, in one table from the zone's type name (as the location file's
// "strategy" names it) to a solver. A type without a row needs none: the hint walks the player through it
// with taps and drags.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "autoplay/solvers/AutoplaySolver.h"

class RegistryAutoplaySolver {
public:
    static RegistryAutoplaySolver& Instance();

    // The solver of that type (compared in lower case), or null.
    AutoplaySolver* find(const std::string& typeName) const;
    // Tells every solver that a run begins.
    void startRun();
    // Replaces (or with null removes) a row: tests that watch what a solver is given.
    void setSolverForTest(const std::string& typeName, std::shared_ptr<AutoplaySolver> solver);

private:
    RegistryAutoplaySolver();
    std::map<std::string, std::shared_ptr<AutoplaySolver>> solvers_;
};
