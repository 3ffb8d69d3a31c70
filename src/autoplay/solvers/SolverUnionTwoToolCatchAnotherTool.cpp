/*
 * Chooses between dragging a tool and tapping a node by the action's type, once the action is
 * known to be for this window and to name something. Every failure gives a pass rather than a
 * stuck move, so another way of playing the step can still be tried.
 */
#include "autoplay/solvers/SolverUnionTwoToolCatchAnotherTool.h"

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "data/DataGame.h"

SolverMove SolverUnionTwoToolCatchAnotherTool::solve(SolverContext& context) {
    const DescriptorAction& action = context.action;
    if (action.type == TypeAction::NONE || action.idModalZoomZone != context.zone.id || action.nodeName.empty())
        return SolverMove::pass();
    if (action.type == TypeAction::UNION || action.type == TypeAction::APPLY) {
        // For these two types the node name holds a tool id, and the tool's image is what the drag
        // looks for.
        std::shared_ptr<ToolItem> tool = DataGame::Instance().getToolByID(action.nodeName);
        if (!tool || !context.screen.dragTool(tool->getImage(), nullptr)) return SolverMove::pass();
        return SolverMove::moved("put the tool \"" + action.nodeName + "\" to the one in the close-up");
    }
    engine::Node* target = AutoplayScreen::shownUnder(context.windowRoot, action.nodeName);
    if (!target || !context.screen.tap(target)) return SolverMove::pass();
    return SolverMove::moved("took \"" + action.nodeName + "\" from the close-up");
}
