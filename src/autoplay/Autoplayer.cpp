/*
 * Plays the game step by step until it ends, gets stuck or uses up its steps. Each step, run calls
 * playOne, which looks at the kind of scene shown and makes one move; in a room the choice passes
 * to playRoom, which tries overlays, then solvers, then the hint. A move returns an Outcome, whose
 * text feeds the transcript or the failure message. Simulated time passes only through advance, so
 * a move must settle before the next step reads the screen. Signatures of the screen, taken before
 * and after a move, reveal play that gets nowhere.
 */
#include "autoplay/Autoplayer.h"

#include <chrono>
#include <cmath>
#include <map>
#include <functional>

#include "app/ServiceProvider.h"
#include "autoplay/AutoplayScreen.h"
#include "autoplay/StuckDiagnosis.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/RegistryAutoplaySolver.h"
#include "cutscenes/AnimationScene.h"
#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "hints/FieldInitializerForHintImpl.h"
#include "hints/HintPointer.h"
#include "hints/RouteHint.h"
#include "hints/ZoomZoneState.h"
#include "location/GameScene.h"
#include "scenes/GameEndScene.h"
#include "scenes/MenuScene.h"

namespace {
constexpr float kSettleAfterMenu = 1.5f;
constexpr float kSettleAfterSkip = 1.2f;
constexpr float kCutsceneWatch = 1.0f;
// The margin of 0.1 s lets the pointer finish its flight before its position is read.
constexpr float kPointerArrival = HintPointer::kFlightSeconds + 0.1f;
constexpr float kTransitionPoll = 0.1f;
constexpr float kOneSecond = 1.0f;

// The overlays a player closes before anything else: a search's reward, the video offer, the no-connection
// notice. Button paths and what the transcript says.
struct Overlay {
    const char* button;
    const char* what;
};
constexpr Overlay kOverlays[] = {
    {"award_window.btn_ok", "took the search's reward"},
    {"no_internet.btn_ok", "closed the no-connection notice"},
    {"window_ads.Button_no", "declined the reward video"},
};

// Null means no window is open or its hint initializer is of another type, so null alone does not
// prove that the room is uncovered.
engine::Node* openWindowRoot() {
    ZoomZoneState& windows = ZoomZoneState::Instance();
    if (!windows.isOpen()) return nullptr;
    auto* initializer = dynamic_cast<FieldInitializerForHintImpl*>(windows.getHintInitializer(windows.getZoomZoneId()).get());
    return initializer ? initializer->getRoot() : nullptr;
}
}  // namespace

Autoplayer::Autoplayer(engine::testing::Harness& harness, AutoplayOptions options)
    : harness_(harness),
      options_(std::move(options)),
      screen_(std::make_unique<AutoplayScreen>(harness)),
      catalog_(std::make_unique<ZoneCatalog>(ContentSource::fromSearchPaths())) {}

// Defined here, where AutoplayScreen and ZoneCatalog are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
Autoplayer::~Autoplayer() = default;

// Without a hint service a default-built action is returned, so callers need no null check.
DescriptorAction Autoplayer::currentAction() const {
    std::shared_ptr<ServiceScenarioHint> hints = ServiceProvider::getInstance().getServiceScenarioHint();
    return hints ? hints->getCurrentHintAction() : DescriptorAction{};
}

void Autoplayer::advance(float seconds) {
    using Clock = std::chrono::steady_clock;
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of 60.00001
    // stays 60 frames instead of becoming 61, while 60.5 still becomes 61.
    const int frames = static_cast<int>(std::ceil(seconds / harness_.frameStep() - 1e-4f));
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        harness_.step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms > longestFrameMs_) longestFrameMs_ = ms;
    }
}

// Lets the given time pass in full, then polls in steps of 0.1 s while a scene transition runs,
// for about 5 s at most. It returns even if the transition is still running by then.
void Autoplayer::settle(float seconds) {
    advance(seconds);
    float waited = 0.f;
    while (engine::Director::instance().isInTransition() && waited < kTransitionWaitLimit) {
        advance(kTransitionPoll);
        waited += kTransitionPoll;
    }
}

// Lists the visible pictures in the bar, each closed by a semicolon, as in "key.png;rope.png;".
// Comparing two such strings shows whether a tool came, went or changed its place.
std::string Autoplayer::barSignature() const {
    std::string signature;
    harness_.findFirst([&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->isVisibleInTree() && AutoplayScreen::inInventoryBar(sprite))
            signature += sprite->getTextureName() + ";";
        // Returning false makes the search go on, so it serves as a walk over the nodes and its
        // result is ignored.
        return false;
    });
    return signature;
}

std::string Autoplayer::screenSignature() const {
    std::string signature;
    // The scene's address helps to tell two scenes apart that otherwise look alike; it has meaning
    // only within this process.
    if (engine::Scene* scene = harness_.scene()) signature += std::to_string(reinterpret_cast<uintptr_t>(scene));
    signature += "|" + screen_->roomId() + "|" + std::to_string(currentAction().number) + "|";
    // What the player can act on: the touchable controls on screen. Pictures that an ambience animation
    // shows and hides are not part of it.
    harness_.findFirst([&](engine::Node* node) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (widget && widget->isTouchEnabled() && !node->getName().empty() && node->isVisibleInTree())
            signature += node->getName() + ",";
        return false;
    });
    const ZoomZoneState& windows = ZoomZoneState::Instance();
    // The open window and the bar count too, so taking a tool or opening a close-up is a change
    // even when the touchable names stay the same.
    return signature + "|" + (windows.isOpen() ? windows.getZoomZoneId() : std::string()) + "|" + barSignature();
}

// Repeats playOne up to maxSteps times. Every way out of the loop leads to the code below it, so
// the transcript and timings are filled in for failed runs as well.
AutoplayResult Autoplayer::run() {
    using Clock = std::chrono::steady_clock;
    AutoplayResult result;
    Transcript transcript(options_.transcript);
    const double startTime = engine::Director::instance().getTotalTime();
    const Clock::time_point started = Clock::now();
    int unchanged = 0;
    // Moves made from the same screen while the scenario action stays the same: a circle when one recurs.
    std::map<std::string, int> repeats;
    int repeatsAction = -1;
    // The registry is shared, so it is told of the new run before any solver is asked for a move.
    RegistryAutoplaySolver::Instance().startRun();
    for (long step = 1; step <= options_.maxSteps; ++step) {
        const std::string before = screenSignature();
        // The line tells where the move was made and which action it was made for.
        const std::string room = screen_->roomId();
        // Both are read before the move, since the move itself may change the room or complete the
        // action.
        const DescriptorAction action = currentAction();
        const Clock::time_point stepStart = Clock::now();
        const Outcome outcome = playOne();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
        if (ms > result.longestStepMs) result.longestStepMs = ms;
        // Done and Stuck leave before the transcript is written, so the result's steps hold only
        // moves and waits.
        if (outcome.kind == Outcome::Kind::Done) {
            result.completed = true;
            break;
        }
        if (outcome.kind == Outcome::Kind::Stuck) {
            result.failure = outcome.what;
            break;
        }
        transcript.add({static_cast<int>(step), room, action.number,
                        StuckDiagnosis::typeName(action.type), outcome.what,
                        engine::Director::instance().getTotalTime() - startTime});
        // Runs before the checks for lack of progress, so the step that trips one of them still
        // gets its call.
        if (options_.afterStep) options_.afterStep(static_cast<int>(step));
        // Waiting is expected to leave the screen as it is, so it neither adds to the counts nor
        // resets them.
        if (outcome.kind == Outcome::Kind::Moved) {
            // Counts moves in a row: three that leave the signature equal give 1, 2, 3 and end the
            // run, while one that changes it starts again from 0.
            unchanged = screenSignature() == before ? unchanged + 1 : 0;
            if (unchanged >= kUnchangedMovesLimit) {
                result.failure = StuckDiagnosis::message(
                    screen_->roomId(), currentAction(),
                    "the last " + std::to_string(kUnchangedMovesLimit) + " moves changed nothing on screen (the last: " +
                        outcome.what + ")");
                break;
            }
            // A new action number is progress, so moves made for the previous action no longer
            // count towards a circle.
            if (currentAction().number != repeatsAction) {
                repeats.clear();
                repeatsAction = currentAction().number;
            }
            // Catches circles the unchanged count misses. If move A on screen S leads to T and
            // move B leads back, each move changes the screen, yet in A, B, A, B, A the fifth step
            // makes A from S a third time.
            if (++repeats[before + "|" + outcome.what] >= kRepeatedMovesLimit) {
                result.failure = StuckDiagnosis::message(
                    screen_->roomId(), currentAction(),
                    "the moves go round in a circle: \"" + outcome.what + "\" was made " +
                        std::to_string(kRepeatedMovesLimit) + " times on the same screen and the action is still not done");
                break;
            }
        }
        // Reached on the last step only if it neither finished nor failed, so a more exact failure
        // is not overwritten.
        if (step == options_.maxSteps)
            result.failure = StuckDiagnosis::message(screen_->roomId(), currentAction(),
                                                     "the step budget of " + std::to_string(options_.maxSteps) +
                                                         " steps ran out");
    }
    result.steps = transcript.lines();
    result.rooms = transcript.rooms();
    result.simulatedSeconds = engine::Director::instance().getTotalTime() - startTime;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.longestFrameMs = longestFrameMs_;
    return result;
}

// Makes one move according to the type of scene found. The end screen is tested first, and the
// transition test comes after all the known scenes, so it applies only when none of them is
// present.
Autoplayer::Outcome Autoplayer::playOne() {
    if (harness_.findOfType<GameEndScene>()) return {Outcome::Kind::Done, "reached the end of the game"};
    if (harness_.findOfType<AnimationScene>()) {
        // The tap fails while the skip button is hidden or off screen; the cutscene then simply
        // runs for another second and the next step tries again.
        if (screen_->tap(AnimationScene::kSkipButtonName)) {
            settle(kSettleAfterSkip);
            return {Outcome::Kind::Moved, "skipped the cutscene"};
        }
        settle(kCutsceneWatch);
        return {Outcome::Kind::Waited, "watched the cutscene"};
    }
    if (harness_.findOfType<MenuScene>()) {
        // Continue needs both the option and a visible button; otherwise New Game is tapped.
        const bool resume = options_.continueSavedGame && screen_->shown(MenuScene::kContinueButton);
        if (!screen_->tap(resume ? MenuScene::kContinueButton : MenuScene::kNewGameButton))
            return {Outcome::Kind::Stuck, "stuck in the main menu: neither New Game nor Continue can be tapped"};
        settle(kSettleAfterMenu);
        return {Outcome::Kind::Moved, resume ? "tapped Continue" : "tapped New Game"};
    }
    if (harness_.findOfType<GameScene>()) return playRoom();
    // Between two known scenes there is nothing to play yet, so a short wait is reported. Such
    // waits use up the step budget too.
    if (engine::Director::instance().isInTransition()) {
        settle(kTransitionPoll);
        return {Outcome::Kind::Waited, "waited for the screen to change"};
    }
    return {Outcome::Kind::Stuck, "stuck: the screen shows neither the menu, a cutscene, a room nor the end"};
}

// Tries the most specific play first: overlays, the room's search, the open window's puzzle, then
// the hint. A solver that neither moved nor is stuck lets control fall through to the next choice.
Autoplayer::Outcome Autoplayer::playRoom() {
    // Closes one overlay per step, the first in the table whose button can be tapped; another one
    // is left for the next step.
    for (const Overlay& overlay : kOverlays) {
        if (screen_->tap(overlay.button)) {
            settle(kSettleAfterTap);
            return {Outcome::Kind::Moved, overlay.what};
        }
    }
    const DescriptorAction action = currentAction();
    const std::string room = screen_->roomId();

    ZoomZoneState& windows = ZoomZoneState::Instance();
    // A room's search shows its panel: the search's solver (the row kSearchSolver) plays it.
    engine::Node* searchPanel = screen_->shown(kSearchPanel);
    AutoplaySolver* searcher = RegistryAutoplaySolver::Instance().find(kSearchSolver);
    // An open window takes precedence over the search, so the search's solver waits until the
    // window is gone.
    if (searchPanel && searcher && !openWindowRoot()) {
        // The search's description is built on the spot from the room's id, not looked up in the
        // catalog. The context refers to it, so it must outlive the solve call.
        const ZoneInfo search{room, room, {}, kSearchSolver, {}};
        SolverContext context{*screen_, searchPanel, search, action, *catalog_};
        SolverMove move = searcher->solve(context);
        if (move.kind == SolverMove::Kind::Stuck)
            return {Outcome::Kind::Stuck, StuckDiagnosis::message(room, action, move.what)};
        if (move.kind == SolverMove::Kind::Moved) {
            settle(kSettleAfterSearchMove);
            return {Outcome::Kind::Moved, move.what + " (solver for the search)"};
        }
    }
    if (engine::Node* window = openWindowRoot()) {
        const ZoneInfo* zone = catalog_->find(windows.getZoomZoneId());
        // A window missing from the catalog, or whose type has no registered solver, is left to
        // the hint.
        if (AutoplaySolver* solver = zone ? RegistryAutoplaySolver::Instance().find(zone->typeName) : nullptr) {
            SolverContext context{*screen_, window, *zone, action, *catalog_};
            SolverMove move = solver->solve(context);
            if (move.kind == SolverMove::Kind::Stuck)
                return {Outcome::Kind::Stuck, StuckDiagnosis::message(room, action, move.what)};
            if (move.kind == SolverMove::Kind::Moved) {
                settle(kSettleAfterToolStep);
                return {Outcome::Kind::Moved, move.what + " (solver for " + zone->typeName + ")"};
            }
        }
    }
    return followHint(action, room);
}

// Presses the hint button and works out what it did from the screen: a pointer at a target, a
// glowing back button, a newly opened window, or a tool used. The first sign found decides the
// move, and no sign at all means stuck.
Autoplayer::Outcome Autoplayer::followHint(const DescriptorAction& action, const std::string& room) {
    if (screen_->hintRecharging()) {
        int waited = 0;
        // The button's text is read again after each simulated second, so the wait ends soon after
        // the time disappears. The press itself is left to the next step.
        while (screen_->hintRecharging() && waited < kCooldownWaitLimit) {
            advance(kOneSecond);
            ++waited;
        }
        if (screen_->hintRecharging())
            return {Outcome::Kind::Stuck,
                    StuckDiagnosis::message(room, action, "the hint button still recharges after " +
                                                              std::to_string(waited) + " s")};
        return {Outcome::Kind::Waited, "waited " + std::to_string(waited) + " s for the hint to recharge"};
    }
    // Both are noted before the press, because the hint may use a tool or open a window by itself,
    // which only a comparison can show.
    const std::string barBefore = barSignature();
    const bool windowBefore = openWindowRoot() != nullptr;
    if (!screen_->tap(AutoplayScreen::kHintButton))
        return {Outcome::Kind::Stuck, StuckDiagnosis::message(room, action, "the hint button is not on screen")};
    advance(kPointerArrival);

    if (engine::Node* target = screen_->pointedAt()) {
        // The name is copied first, since the tap and the time after it may remove the node.
        const std::string name = target->getName();
        if (!screen_->tap(target))
            return {Outcome::Kind::Stuck,
                    StuckDiagnosis::message(room, action, "the hint points at \"" + name + "\", which is off screen")};
        settle(kSettleAfterTap);
        return {Outcome::Kind::Moved, "hint -> tapped \"" + name + "\""};
    }
    if (screen_->backButtonGlows()) {
        screen_->tap(AutoplayScreen::kBackButton);
        settle(kSettleAfterTap);
        return {Outcome::Kind::Moved, "hint -> tapped the glowing back button"};
    }
    // A union's hint opens its close-up through the tool that names it, pointing at nothing yet.
    if (!windowBefore && openWindowRoot()) {
        settle(kSettleAfterTap);
        return {Outcome::Kind::Moved, "hint -> opened the close-up \"" + ZoomZoneState::Instance().getZoomZoneId() + "\""};
    }
    // Either sign is enough: a tool may leave the bar, or it may stay there while the scenario
    // moves on. The action passed in was read before the press, so its number is the old one.
    if (barSignature() != barBefore || currentAction().number != action.number) {
        settle(kSettleAfterToolStep);
        return {Outcome::Kind::Moved, "hint -> the hint used the tool \"" + action.nodeName + "\""};
    }
    return {Outcome::Kind::Stuck, StuckDiagnosis::message(room, action, whyNothing(action, room))};
}

// Explains a hint without effect by ruling out causes in turn: no action left, the action's own
// window, another window, the action's room, and last the route to another room. It only reads
// state, and its text becomes the reason in the failure message.
std::string Autoplayer::whyNothing(const DescriptorAction& action, const std::string& room) const {
    if (action.type == TypeAction::NONE)
        return "every action of the level's scenario is done, yet the end of the game is not reached";
    ZoomZoneState& windows = ZoomZoneState::Instance();
    const bool windowOpen = openWindowRoot() != nullptr;
    const bool actionsWindow = windowOpen && windows.getZoomZoneId() == action.idModalZoomZone;
    // For a tool step, the tool may be unknown, absent from the bar, or present but not accepted;
    // each check relies on the one before it.
    if (actionsWindow && (action.type == TypeAction::APPLY || action.type == TypeAction::UNION)) {
        std::shared_ptr<ToolItem> tool = DataGame::Instance().getToolByID(action.nodeName);
        if (!tool) return "the action's tool \"" + action.nodeName + "\" is not in the tools file";
        if (!screen_->toolInBar(tool->getImage())) return StuckDiagnosis::missingTool(action.nodeName, *catalog_);
        return "the close-up \"" + windows.getZoomZoneId() + "\" does not take the tool \"" + action.nodeName +
               "\" now";
    }
    if (actionsWindow)
        return "the close-up \"" + windows.getZoomZoneId() + "\" shows no \"" + action.nodeName + "\" to take";
    // The open window is not the one the action needs, so it would have to be closed first.
    if (windowOpen) return "the close-up \"" + windows.getZoomZoneId() + "\" has no \"close\" button to point at";
    if (action.roomId == room) {
        if (action.nodeNameForOpenZoomZone.empty())
            return "the action names no node to tap in the room (node_name_for_open_zoom_zone is empty)";
        return "the room has no node \"" + action.nodeNameForOpenZoomZone + "\" to point at";
    }
    std::shared_ptr<IGameService> game = ServiceProvider::getInstance().getGameService();
    const int level = game ? game->getCurrentLevelNumber() : 0;
    // An empty node name means there is no route at all; otherwise an exit is known and only its
    // absence from the screen is left as the reason.
    if (RouteHint::nextExit(room, action.roomId, level).nodeName.empty())
        return "the map of level " + std::to_string(level) + " has no way from room " + room + " to room " +
               action.roomId;
    return "the exit to take towards room " + action.roomId + " is not on screen";
}
