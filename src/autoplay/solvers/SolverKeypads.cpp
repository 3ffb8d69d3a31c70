/*
 * Both keypads take their code from the shared notebook and type it through one helper, which
 * differs only in the key names it is given. The first solver presses enter afterwards; the second
 * stops once the digits are typed. When the second finds its keys gone, it hands the window to the
 * solvers registered for the zone's inner types.
 */
#include "autoplay/solvers/SolverKeypads.h"

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/CodeNotebook.h"
#include "autoplay/solvers/RegistryAutoplaySolver.h"
#include "engine/ui/Text.h"

namespace {

// The position in each of these two arrays is the digit the key types, so their order must stay.
constexpr const char* kWordKeys[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
constexpr const char* kDigitKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kDisplay = "text";
constexpr const char* kDelete = "del";
constexpr const char* kEnter = "enter";

bool actionIsThisWindows(const SolverContext& context) {
    return context.action.type == TypeAction::OTHER && context.action.idModalZoomZone == context.zone.id;
}

// Clears the display and types the code on the keys; a stuck move when a key is missing, empty when done.
SolverMove typeCode(SolverContext& context, const std::string& code, const char* const (&keys)[10]) {
    engine::Node* root = context.windowRoot;
    auto* display = dynamic_cast<engine::Text*>(AutoplayScreen::shownUnder(root, kDisplay));
    // The length is read once, before the first deletion, because the display shrinks with every
    // tap. A display showing 12 gets two taps on delete; a missing one gets none.
    const size_t typed = display ? display->getString().size() : 0;
    for (size_t i = 0; i < typed; ++i)
        if (!context.screen.tap(AutoplayScreen::shownUnder(root, kDelete)))
            return SolverMove::stuck("the keypad's \"del\" cannot be tapped");
    for (char c : code) {
        // This check must come before the key lookup, since the character, less '0', is the index
        // into the ten keys.
        if (c < '0' || c > '9') return SolverMove::stuck("the code read for the keypad, \"" + code + "\", is not all digits");
        if (!context.screen.tap(AutoplayScreen::shownUnder(root, keys[c - '0'])))
            return SolverMove::stuck(std::string("the keypad's key \"") + keys[c - '0'] + "\" cannot be tapped");
    }
    return {};
}

}  // namespace

SolverMove SolverTypeTextAndIfRightOpenLocation::solve(SolverContext& context) {
    if (!actionIsThisWindows(context)) return SolverMove::pass();
    // Without a visible enter key the keypad is not ready for typing, so the step is left to
    // others.
    if (!AutoplayScreen::shownUnder(context.windowRoot, kEnter)) return SolverMove::pass();
    const std::string& key = notebook_->zone(context.zone.id).codeKey;
    const std::optional<std::string> code = notebook_->codeFor(key);
    if (!code) return SolverMove::stuck("the keypad asks for the code under \"" + key + "\", which no close-up has shown");
    SolverMove typed = typeCode(context, *code, kWordKeys);
    // Only a stuck result is passed on; the empty move means the whole code has been typed.
    if (typed.kind == SolverMove::Kind::Stuck) return typed;
    if (!context.screen.tap(AutoplayScreen::shownUnder(context.windowRoot, kEnter)))
        return SolverMove::stuck("the keypad's \"enter\" cannot be tapped");
    return SolverMove::moved("typed the code " + *code + " and pressed enter");
}

SolverMove SolverTypeTextAndIfRightUnBlock::solve(SolverContext& context) {
    const CodeNotebook::Zone& zone = notebook_->zone(context.zone.id);
    // The keys go once the code is right: then the window holds what the keypad unblocked.
    if (!AutoplayScreen::shownUnder(context.windowRoot, kDigitKeys[0])) {
        for (const std::string& type : zone.innerTypes) {
            AutoplaySolver* inner = RegistryAutoplaySolver::Instance().find(type);
            // Skipping itself prevents endless recursion when the zone lists this solver's own
            // type among the inner ones.
            if (!inner || inner == this) continue;
            SolverMove move = inner->solve(context);
            // The first inner solver that does not pass decides the move, a stuck one included.
            // They run before the action check below, so each must judge the action for itself.
            if (move.kind != SolverMove::Kind::Pass) return move;
        }
        return SolverMove::pass();
    }
    if (!actionIsThisWindows(context)) return SolverMove::pass();
    const std::optional<std::string> code = notebook_->codeFor(zone.codeKey);
    if (!code)
        return SolverMove::stuck("the keypad asks for the code under \"" + zone.codeKey + "\", which no close-up has shown");
    SolverMove typed = typeCode(context, *code, kDigitKeys);
    if (typed.kind == SolverMove::Kind::Stuck) return typed;
    return SolverMove::moved("typed the code " + *code);
}
