/*
 * Offers the same context to the solver of each part in turn, until one answers Moved or Stuck.
 */
#include "autoplay/solvers/SolverCompositOnOneWindow.h"

#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/RegistryAutoplaySolver.h"

SolverMove SolverCompositOnOneWindow::solve(SolverContext& context) {
    for (const std::string& type : context.zone.partTypes) {
        AutoplaySolver* part = RegistryAutoplaySolver::Instance().find(type);
        // A composite listed among its own parts would otherwise call itself without end.
        if (!part || part == this) continue;
        SolverMove move = part->solve(context);
        if (move.kind != SolverMove::Kind::Pass) return move;
    }
    return SolverMove::pass();
}
