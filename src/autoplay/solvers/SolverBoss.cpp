/*
 * Settles the boss window in a single move: the tool named by the current action is dragged in, or
 * the run is reported stuck with the reason.
 */
#include "autoplay/solvers/SolverBoss.h"

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "data/DataGame.h"

SolverMove SolverBoss::solve(SolverContext& context) {
    const DescriptorAction& action = context.action;
    // Tested first, because the next check would call a finished scenario stuck.
    if (action.type == TypeAction::NONE) return SolverMove::pass();
    if (action.idModalZoomZone != context.zone.id || action.type != TypeAction::APPLY)
        return SolverMove::stuck("the boss \"" + context.zone.id +
                                 "\" fights against the clock, but the scenario's action is not about it");
    std::shared_ptr<ToolItem> tool = DataGame::Instance().getToolByID(action.nodeName);
    // An unknown tool id and a failed drag give the same answer; the order of the test keeps
    // getImage off a null tool.
    if (!tool || !context.screen.dragTool(tool->getImage(), nullptr))
        return SolverMove::stuck("the tool \"" + action.nodeName + "\" that kills the boss \"" + context.zone.id +
                                 "\" is not in the inventory bar");
    return SolverMove::moved("dragged the tool \"" + action.nodeName + "\" onto the boss before its time ran out");
}
