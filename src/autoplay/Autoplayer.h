// A player who always follows the hint: from the main menu to the end-of-game screen it asks the scenario
// hint resolution for the current action, presses the hint button and taps what the hint points at (a
// room's node, an exit of the route, the back button, a close-up's thing to take or its close button),
// leaves tool steps to the hint or to the open puzzle's solver, skips cutscenes and takes the rewards of
// searches. While the hint recharges it waits on the simulated clock. Every move goes through the harness's
// real input path by what the screen shows; the clock runs in the harness's fixed frame steps.
//
// It stops when the end-of-game screen shows (completed), or when it cannot go on: the hint points at
// nothing, three moves in a row change nothing on screen, the same move is made a third time on the same
// screen while the scenario's action stays the same (a circle), or the step budget runs out. The failure then
// reads "stuck in room R at scenario action K (type T): ...".
//
// The harness must have launched the game (the main menu runs). The game's services and save store are
// whatever the caller installed: the autoplayer never reads them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Transcript.h"
#include "data/DescriptorAction.h"

namespace engine::testing {
class Harness;
}
class AutoplayScreen;
class ZoneCatalog;

struct AutoplayOptions {
    static constexpr long kDefaultMaxSteps = 400;
    long maxSteps = kDefaultMaxSteps;
    // On the main menu: Continue when the menu offers it (a saved game), else always New Game.
    bool continueSavedGame = false;
    // Each transcript line as it is written (none when empty).
    Transcript::Sink transcript;
    // Called after every step with its number, to save a screenshot (none when empty).
    std::function<void(int step)> afterStep;
};

struct AutoplayResult {
    bool completed = false;
    std::string failure;  // empty when completed
    std::vector<TranscriptLine> steps;
    std::vector<std::string> rooms;  // in order of first visit
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double longestStepMs = 0.0;   // the longest single step (one move and the time it lets pass), wall ms
    double longestFrameMs = 0.0;  // the longest single frame of game logic the clock advanced, wall ms
};

class Autoplayer {
public:
    // After a tap: door animations (up to 2 s) and the room change's fade (1 s).
    static constexpr float kSettleAfterTap = 2.2f;
    // After a tool step: its animation lasts up to 2.8 s.
    static constexpr float kSettleAfterToolStep = 3.0f;
    static constexpr float kTransitionWaitLimit = 5.0f;
    // The cooldown is 120 s; a few more to see the button come back.
    static constexpr int kCooldownWaitLimit = 130;
    static constexpr int kUnchangedMovesLimit = 3;
    static constexpr int kRepeatedMovesLimit = 3;
    // A room's hidden-object search is played by the solver registered under this name, while the HUD shows
    // the search panel; windowRoot is then the panel.
    static constexpr const char* kSearchSolver = "hidden_object";
    static constexpr const char* kSearchPanel = "interface_ho";
    static constexpr float kSettleAfterSearchMove = 1.0f;

    explicit Autoplayer(engine::testing::Harness& harness, AutoplayOptions options = {});
    ~Autoplayer();

    AutoplayResult run();

private:
    struct Outcome {
        enum class Kind { Moved, Waited, Done, Stuck };
        Kind kind = Kind::Moved;
        std::string what;
    };

    Outcome playOne();
    Outcome playRoom();
    Outcome followHint(const DescriptorAction& action, const std::string& room);
    std::string whyNothing(const DescriptorAction& action, const std::string& room) const;
    // Whole frames covering the time, each one timed.
    void advance(float seconds);
    void settle(float seconds);
    std::string screenSignature() const;
    std::string barSignature() const;
    DescriptorAction currentAction() const;

    engine::testing::Harness& harness_;
    AutoplayOptions options_;
    std::unique_ptr<AutoplayScreen> screen_;
    std::unique_ptr<ZoneCatalog> catalog_;
    double longestFrameMs_ = 0.0;
};
