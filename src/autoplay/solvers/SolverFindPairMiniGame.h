// The find-a-pair table, played as a player with a good memory plays it, two cards at a time: a pair whose
// faces it has both seen is turned first; otherwise it turns a card it has not seen, then that face's
// partner if it saw it before, else another unseen card. It knows a face only from the card's picture while
// the card shows it, and forgets the table when the window opens on a new deal. Two cards that do not match
// leave the screen as it was, so one move goes on turning until a pair has left the table.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "autoplay/solvers/AutoplaySolver.h"

namespace engine {
class Node;
}

class SolverFindPairMiniGame : public AutoplaySolver {
public:
    // A card turned up shows its face after 0.4 s and has finished turning after 0.8 s.
    static constexpr float kTurnSeconds = 0.9f;
    // Two cards that do not match are judged 1.5 s after the second turned, then turn back in 0.8 s.
    static constexpr float kTurnBackSeconds = 2.5f;

    SolverMove solve(SolverContext& context) override;

private:
    struct TurnResult {
        enum class Kind { Turned, Cleared, Stuck };
        Kind kind;
        std::string what;
        bool pair;
    };
    // Turns two cards (or only the partner of one already waiting face up).
    TurnResult turnTwo(SolverContext& context);
    // Taps the card, lets it turn and remembers what it shows.
    std::string turnUp(SolverContext& context, const std::string& card);
    std::string faceOf(engine::Node* windowRoot, const std::string& card) const;

    std::weak_ptr<engine::Node> table_;  // the window content the memory belongs to
    std::map<std::string, std::string> seen_;  // card -> face picture
};
