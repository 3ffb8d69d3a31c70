// A solver plays one puzzle type's close-up as a player would: it looks at the open window's nodes and
// the current scenario action, and makes one move through the screen's input path (a tap, a drag, a code
// typed on the keypad). It may not read the game's state or its save store: only what the screen shows
// (node names, visible texts, pictures), the zone's own content and the action.
#pragma once

#include <string>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "data/DescriptorAction.h"

namespace engine {
class Node;
}

struct SolverContext {
    AutoplayScreen& screen;        // what the player sees and the touches
    engine::Node* windowRoot;      // the open close-up's content
    const ZoneInfo& zone;          // the open zone as the location file describes it
    const DescriptorAction& action;  // the scenario's current action (type NONE when all is done)
    const ZoneCatalog& catalog;
};

struct SolverMove {
    enum class Kind {
        Moved,  // the solver did something: `what` says what, for the transcript
        Pass,   // nothing for this solver to do: the autoplayer follows the hint
        Stuck   // the puzzle cannot be solved from what the screen shows: `what` says why
    };
    Kind kind = Kind::Pass;
    std::string what;

    static SolverMove moved(std::string what) { return {Kind::Moved, std::move(what)}; }
    static SolverMove pass() { return {}; }
    static SolverMove stuck(std::string why) { return {Kind::Stuck, std::move(why)}; }
};

class AutoplaySolver {
public:
    virtual ~AutoplaySolver() = default;
    // A run begins (a new game or a resumed one): forget what an earlier run saw.
    virtual void startRun() {}
    // One move. The autoplayer lets the clock run after it and calls again while the window stays open.
    virtual SolverMove solve(SolverContext& context) = 0;
};
