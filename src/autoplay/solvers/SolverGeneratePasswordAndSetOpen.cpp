/*
 * Copies every password the close-up shows into the shared notebook, from which other solvers take
 * their codes. This happens on each call, before the action is looked at, so a password is noted
 * even when the current step belongs elsewhere. Only then may it tap the node that the action
 * names.
 */
#include "autoplay/solvers/SolverGeneratePasswordAndSetOpen.h"

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/CodeNotebook.h"
#include "engine/ui/Text.h"

void SolverGeneratePasswordAndSetOpen::startRun() {
    notebook_->forget();
}

SolverMove SolverGeneratePasswordAndSetOpen::solve(SolverContext& context) {
    const CodeNotebook::Zone& zone = notebook_->zone(context.zone.id);
    for (const CodeNotebook::Reveal& reveal : zone.reveals) {
        auto* text = dynamic_cast<engine::Text*>(AutoplayScreen::shownUnder(context.windowRoot, reveal.textPath));
        // Text that is hidden or still empty is not noted, so an unrevealed password never enters
        // the notebook as an empty code.
        if (text && !text->getString().empty()) notebook_->note(reveal.key, text->getString());
    }
    const DescriptorAction& action = context.action;
    if (action.type != TypeAction::OTHER || action.idModalZoomZone != context.zone.id) return SolverMove::pass();
    for (const CodeNotebook::Reveal& reveal : zone.reveals) {
        if (reveal.actionPath != action.nodeName) continue;
        engine::Node* target = AutoplayScreen::shownUnder(context.windowRoot, reveal.actionPath);
        if (target && context.screen.tap(target))
            return SolverMove::moved("tapped \"" + reveal.actionPath + "\" to read the code it reveals");
    }
    return SolverMove::pass();
}
