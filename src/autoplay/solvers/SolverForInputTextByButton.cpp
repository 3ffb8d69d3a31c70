/*
 * Works in two passes over the wheels. The first checks the code, reads each wheel's digit and
 * plans which arrow to tap and how often; the second does the tapping. An action that is not this
 * window's gives a pass, while an unknown code or an unreadable wheel gives a stuck move before
 * anything is tapped.
 */
#include "autoplay/solvers/SolverForInputTextByButton.h"

#include <vector>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/CodeNotebook.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kWheels = 3;
constexpr int kDigits = 10;
}  // namespace

SolverMove SolverForInputTextByButton::solve(SolverContext& context) {
    const DescriptorAction& action = context.action;
    if (action.type == TypeAction::NONE || action.idModalZoomZone != context.zone.id)
        return SolverMove::pass();
    const std::string& key = notebook_->zone(context.zone.id).codeKey;
    const std::optional<std::string> code = notebook_->codeFor(key);
    if (!code)
        return SolverMove::stuck("the lock asks for the code under \"" + key +
                                 "\", which no close-up has shown");
    if (code->size() != kWheels || code->find_first_not_of("0123456789") != std::string::npos)
        return SolverMove::stuck("the lock has three wheels, but the code read for it is \"" + *code + "\"");
    // Read every wheel before turning any: the lock opens, and its close-up goes, on the tap that sets the
    // last wrong wheel, which need not be the third.
    struct Turns {
        engine::Node* arrow = nullptr;
        std::string name;
        int times = 0;
    };
    std::vector<Turns> plan;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const std::string digitText = "txt_" + std::to_string(wheel + 1);
        auto* shown = dynamic_cast<engine::Text*>(AutoplayScreen::shownUnder(context.windowRoot, digitText));
        if (!shown || shown->getString().size() != 1)
            return SolverMove::stuck("the lock shows no digit in \"" + digitText + "\"");
        // Adding 10 keeps the remainder from going negative. Code 2 over a shown 9 gives (2 - 9 +
        // 10) % 10 = 3 steps up; code 9 over a shown 2 gives 7, so the wheel goes 3 steps down
        // instead.
        const int up = ((*code)[wheel] - shown->getString()[0] + kDigits) % kDigits;
        const bool turnUp = up <= kDigits / 2;
        // Arrows are numbered in pairs: the first wheel has 1 for up and 2 for down, the third has
        // 5 and 6.
        const std::string arrow = "clik_" + std::to_string(2 * wheel + (turnUp ? 1 : 2)) + "_real";
        plan.push_back(
            {AutoplayScreen::shownUnder(context.windowRoot, arrow), arrow, turnUp ? up : kDigits - up});
    }
    int turns = 0;
    for (const Turns& wheel : plan) {
        for (int i = 0; i < wheel.times; ++i) {
            // A missing arrow matters only for a wheel that has to turn, as zero times skips this
            // check.
            if (!wheel.arrow || !context.screen.tap(wheel.arrow))
                return SolverMove::stuck("the lock's arrow \"" + wheel.name + "\" cannot be tapped");
            ++turns;
        }
    }
    if (turns == 0) return SolverMove::pass();
    return SolverMove::moved("turned the wheels to " + *code + " in " + std::to_string(turns) + " turns");
}
