// The dialog's state machine and the tool-on-room listener at their edges, on a room of the puzzles_rooms
// pack with the p13_dialog window: where a conversation goes when a state is missing or named twice, what
// counts as terminal, the award's order of writes, and what the tool-on-room hint may do for the player.
#include <gtest/gtest.h>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "autoplay/solvers/SolverDialogAndGetTools.h"
#include "data/ContentSource.h"
#include "engine/assets/FileUtils.h"
#include "engine/ui/Button.h"
#include "game/puzzles/RoomTestSupport.h"
#include "hints/HintCooldown.h"
#include "hints/RegistryHintCommand.h"
#include "hints/TimeSaverHelper.h"
#include "inventory/IListenerToolService.h"
#include "inventory/ToolItem.h"
#include "navigation/IUserService.h"
#include "windows/CacheWindow.h"

namespace {

// Seconds the tests let pass after a state is entered before they read its line.
constexpr float kNextLine = 1.6f;

// Builds one talking state. The arguments go into the XML unescaped, so they must not hold quotes
// or markup characters of their own. The terminal mark is a string, not a bool, so that a test can
// pass odd values such as "yes".
std::string state(const std::string& id, const std::string& text, const std::string& terminal,
                  const std::string& options = "") {
    return "<state type=\"multi_select\"><desc id=\"" + id +
           "\" path_to_main_text_node=\"scroll_line\" main_text=\"" + text + "\" is_terminal=\"" + terminal +
           "\"><options>" + options + "</options></desc></state>";
}
// The slot number picks both the text node and the button: slot 2 gives scroll_opt_2 and
// btn_opt_2.
std::string option(int slot, const std::string& text, const std::string& next) {
    const std::string n = std::to_string(slot);
    return "<option node_name=\"scroll_opt_" + n + "\" text=\"" + text + "\" next_state_id=\"" + next +
           "\" path_to_btn=\"btn_opt_" + n + "\"/>";
}
// Builds a state that offers the gem. The state to go on to is named by state_id here, not by
// next_state_id as in an option.
std::string award(const std::string& id, const std::string& terminal, const std::string& next) {
    return "<state type=\"tool_award\"><desc id=\"" + id +
           "\" path_to_main_text_node=\"scroll_line\" main_text=\"GIFT\" is_terminal=\"" + terminal +
           "\" state_id=\"" + next +
           "\" path_to_tool=\"btn_award\" tool_id=\"gem\" texture=\"tools/gem.png\"/></state>";
}
// Wraps the states into a whole description. The conversation starts at the source state, "a"
// unless told otherwise, and room_door is the room node that is hidden while the window is open.
std::string dialog(const std::string& states, const std::string& source = "a") {
    return "<data_main_strategy source_state=\"" + source +
           "\"><triggered><item path=\"room_door\"/></triggered><states>" + states +
           "</states></data_main_strategy>";
}

class DialogEdges : public puzzle_test::RoomTest {
protected:
    // Adds the folder with the dialog window's fixtures to the search path before a test opens it.
    DialogEdges() { engine::FileUtils::instance().addSearchPath(puzzle_test::fixture("p13_dialog")); }

    // Builds the zone under the id "talk", which is also the key of its solved flag, and opens it.
    // The clock has already moved by kNextLine on return, which tests that measure time from the
    // opening have to subtract.
    void talk(const std::string& xml) {
        makeZone("zone_plain", "talk", "dialog_and_get_tools", xml, "p13/dialog");
        ASSERT_TRUE(h.tap("room.zone_plain"));
        ASSERT_TRUE(CacheWindow::Instance().isOpen());
        h.advance(kNextLine);
    }
    std::string line() const { return h.textOf("dialog.scroll_line.txt"); }
};

// Option 1 leads to an id that no state has, option 2 to a real one. After the first closes the
// window, the talk must begin again at "a", and the second option must still work.
TEST_F(DialogEdges, AnOptionToAStateThatIsNotThereClosesTheWindowAndTheNextTapStartsAgain) {
    talk(dialog(state("a", "HELLO", "0", option(1, "GO", "nowhere") + option(2, "STAY", "b")) +
                state("b", "BYE", "0")));
    EXPECT_EQ(line(), "HELLO");
    EXPECT_FALSE(h.isShown("room.room_door"))
        << "the triggered room node steps aside while the window is open";
    ASSERT_TRUE(h.tap("dialog.btn_opt_1"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_TRUE(h.isShown("room.room_door"));
    ASSERT_TRUE(h.tap("room.zone_plain"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), "HELLO");
    ASSERT_TRUE(h.tap("dialog.btn_opt_2"));
    h.advance(kNextLine);
    EXPECT_EQ(line(), "BYE");
}

TEST_F(DialogEdges, TwoStatesWithOneIdTheFirstInFileOrderSpeaks) {
    talk(dialog(state("a", "FIRST", "0") + state("a", "SECOND", "0")));
    EXPECT_EQ(line(), "FIRST");
}

// The value is read as a number and not compared as text, which is why " 1" with its leading space
// counts as terminal while "yes" and "2" do not.
TEST_F(DialogEdges, OnlyTheNumberOneMakesAStateTerminal) {
    for (const auto& [value, closes] :
         {std::pair{"1", true}, std::pair{"yes", false}, std::pair{"2", false}, std::pair{" 1", true}}) {
        SCOPED_TRACE(std::string("is_terminal=\"") + value + "\"");
        talk(dialog(state("a", "HELLO", value)));
        // talk() has used 1.6 s already, so this brings the total to 3.3 s and the next advance to
        // 3.7 s. The two checks lie on either side of the 3.5 s at which a terminal state closes
        // the window.
        h.advance(3.3f - kNextLine);
        EXPECT_TRUE(CacheWindow::Instance().isOpen()) << "not before 3.5 s";
        h.advance(0.4f);
        EXPECT_EQ(CacheWindow::Instance().isOpen(), !closes);
        // A window that stayed open has to be closed by hand, and the zone dropped below, before
        // the next value can build its zone under the same id.
        if (!closes) {
            ASSERT_TRUE(h.tap("dialog.close"));
        }
        zones.clear();
    }
}

// The autoplayer's dialog solver on a talk with no gift at its end: it learns, one ended talk at a time,
// which replies end it, backs out of a state whose every reply does, and gives up once nothing is left.
TEST_F(DialogEdges, TheDialogSolverBacksOutOfDeadEndsAndGivesUpWhenNoReplyIsLeft) {
    makeZone("zone_plain", "talk", "dialog_and_get_tools",
             dialog(state("a", "HELLO", "0", option(1, "X", "t1") + option(2, "Y", "b")) +
                    state("t1", "BYE", "1") + state("b", "WELL", "0", option(1, "Z", "t2")) +
                    state("t2", "BYE", "1")),
             "p13/dialog");
    AutoplayScreen screen(h);
    const ZoneInfo zone{"talk", "", "zone_plain", "dialog_and_get_tools", {}};
    const DescriptorAction action;
    const ZoneCatalog catalog(ContentSource::fromMemory({}));
    SolverDialogAndGetTools solver;
    std::vector<std::string> moves;
    // Ends at the first move that starts with "stuck"; rfind() with position 0 matches only at the
    // start of the string. The limit of 40 turns keeps a solver that never gives up from hanging
    // the test.
    for (int turn = 0; turn < 40 && (moves.empty() || moves.back().rfind("stuck", 0) != 0); ++turn) {
        // A talk that ended has closed the window. Opening it again costs a turn but records no
        // move.
        if (!CacheWindow::Instance().isOpen()) {
            ASSERT_TRUE(h.tap("room.zone_plain"));
            continue;
        }
        // Built anew each turn, because the dialog node has to be looked up again after the window
        // was closed and reopened.
        SolverContext context{screen, h.find("dialog"), zone, action, catalog};
        const SolverMove move = solver.solve(context);
        moves.push_back((move.kind == SolverMove::Kind::Stuck ? "stuck: " : "") + move.what);
        h.advance(3.f);
    }
    std::string all;
    for (const std::string& move : moves) all += move + " / ";
    // Keeps only replies, closes and the final give-up. Other moves stay out of the comparison but
    // are printed from "all" if it fails.
    std::vector<std::string> said;
    for (const std::string& move : moves)
        if (move.rfind("replied", 0) == 0 || move.rfind("closed", 0) == 0 || move.rfind("stuck", 0) == 0)
            said.push_back(move);
    // X ends the talk at t1, so the next round tries Y and reaches b, where Z ends it at t2. On
    // the third round Y leads to b again, whose only reply is now known to end the talk, so the
    // solver closes the window. Back at "a", both X and Y are ruled out and it gives up.
    EXPECT_EQ(said, (std::vector<std::string>{"replied \"X\"", "replied \"Y\"", "replied \"Z\"",
                                              "replied \"Y\"", "closed the dialog: every reply here ends it",
                                              "stuck: every reply the dialog offers ends it without a gift"}))
        << all;
}

// Records, when a tool is reported found, whether the dialog zone's flag was already written.
class FlagAtFound : public IListenerToolService {
public:
    explicit FlagAtFound(std::string key) : key_(std::move(key)) {}
    void onFoundTool(std::shared_ptr<ToolItem> /*tool*/) override {
        // Read inside the callback, because the order of the two writes can no longer be told once
        // both are done.
        flagWasSet = ServiceProvider::getInstance().getDbService()->getBooleanByKey(key_);
    }
    void onUseTool(std::shared_ptr<ToolItem> /*tool*/) override {}
    // Empty until a tool is found, so a callback that never came differs from one that saw the
    // flag unset.
    std::optional<bool> flagWasSet;

private:
    std::string key_;
};

// The listener looks up "talk", the zone id that talk() uses. The award leads on to b, so the test
// sees the order of the writes, the end of the award state and the next line in one run.
TEST_F(DialogEdges, TakingTheAwardWritesTheZoneBeforeTheToolIsFoundThenMovesOn) {
    auto listener = std::make_shared<FlagAtFound>("talk");
    tools()->addListener(listener);
    talk(dialog(award("a", "0", "b") + state("b", "BYE", "0")));
    EXPECT_TRUE(h.isShown("dialog.fon"));
    ASSERT_TRUE(h.tap("dialog.btn_award"));
    tools()->removeListener(listener);
    EXPECT_EQ(listener->flagWasSet, std::optional<bool>(true));
    EXPECT_TRUE(tools()->wasFound("gem"));
    EXPECT_FALSE(h.isShown("dialog.btn_award"));
    EXPECT_FALSE(h.isShown("dialog.fon")) << "the award state ended";
    h.advance(kNextLine);
    EXPECT_EQ(line(), "BYE");
    ASSERT_TRUE(h.tap("dialog.close"));
    // The tap still lands on the zone's node; what must not happen is that the window opens.
    ASSERT_TRUE(h.tap("room.zone_plain"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen()) << "solved: the window opens no more";
}

// With no next state, taking the gift still solves the zone, but the window is left for the player
// to close.
TEST_F(DialogEdges, AnAwardWithNowhereToGoLeavesTheWindowOpenWithoutItsButton) {
    talk(dialog(award("a", "0", "")));
    ASSERT_TRUE(h.tap("dialog.btn_award"));
    EXPECT_TRUE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(h.isShown("dialog.btn_award"));
    EXPECT_TRUE(flag("talk"));
}

// The lantern's corner of the nursery in small: a zone on the room's node "zone_door" that wants the key.
class ToolOnTheRoom : public DialogEdges {
protected:
    // Builds the zone unsolved and prepares an action for it: roomId matches the current location,
    // and idModalZoomZone is the zone's id, under which the puzzle registers its hint.
    void SetUp() override {
        makeZone("zone_door", "lit", "apply_tool_on_location",
                 "<data_main_strategy tool_id=\"key\" animation=\"p13/glow\"><closed_items><item "
                 "path=\"room_door\"/>"
                 "</closed_items><visible_now_item><item path=\"room_treasure\"/></visible_now_item>"
                 "</data_main_strategy>");
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("nursery");
        action.roomId = "nursery";
        action.type = TypeAction::APPLY;
        action.idModalZoomZone = "lit";
    }
    // Looks the command up on each call instead of keeping it, and passes no second argument but
    // null. The ASSERT also keeps a missing command from being called.
    void hint() {
        std::shared_ptr<IHintCommand> command = RegistryHintCommand::Instance().get("lit");
        ASSERT_NE(command, nullptr) << "the puzzle registers its hint under its zone id";
        command->executeHint(room, nullptr, action);
    }
    DescriptorAction action;
};

// Goes through three cases in order: no tool held, tool held with another window open, and tool
// held with the room free. Only the last may solve the zone.
TEST_F(ToolOnTheRoom, TheHintNeverAppliesAToolThePlayerDoesNotHold) {
    hint();
    EXPECT_FALSE(flag("lit"));
    EXPECT_TRUE(h.isShown("room.room_door"));
    EXPECT_NE(h.find("hint_galaxy"), nullptr) << "it points at the zone instead";

    tools()->onFound("key");
    // Another zone's window open: the hint leaves the room alone.
    makeZone("zone_plain", "plain", "simple_open");
    ASSERT_TRUE(h.tap("room.zone_plain"));
    ASSERT_TRUE(CacheWindow::Instance().isOpen());
    hint();
    EXPECT_FALSE(flag("lit"));
    ASSERT_TRUE(h.tap("close"));

    // Clears the waiting time, so that the value checked after the hint can only come from this
    // hint.
    TimeSaverHelper::Instance().setRestTime(0);
    hint();
    EXPECT_TRUE(flag("lit")) << "holding the tool, with no window open, the hint does it";
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), HintCooldown::kSeconds);
    EXPECT_FALSE(tools()->canApply("key"));
    // The flag is set and the key is spent at once; the room's nodes are checked only after this
    // wait.
    h.advance(0.6f);
    EXPECT_FALSE(h.isShown("room.room_door"));
    EXPECT_TRUE(h.isShown("room.room_treasure"));
}

// SetUp() has already built the zone unsolved. That zone and its registered hint are removed
// first, so the missing command below speaks for the solved zone and not for what was left over.
TEST_F(ToolOnTheRoom, ASolvedRoomShowsItselfAtOnceAndListensNoMore) {
    setFlag("lit");
    zones.clear();
    RegistryHintCommand::Instance().reset();
    makeZone(
        "zone_door", "lit", "apply_tool_on_location",
        "<data_main_strategy tool_id=\"key\" animation=\"p13/glow\"><closed_items><item path=\"room_door\"/>"
        "</closed_items><visible_now_item><item "
        "path=\"room_treasure\"/></visible_now_item></data_main_strategy>");
    EXPECT_FALSE(h.isShown("room.room_door"));
    EXPECT_TRUE(h.isShown("room.room_treasure"));
    EXPECT_EQ(RegistryHintCommand::Instance().get("lit"), nullptr);
    tools()->onFound("key");
    // The drop is made, but a solved zone must not spend the key.
    ASSERT_TRUE(dropTool("key", "room.zone_door"));
    EXPECT_TRUE(tools()->canApply("key")) << "the tool springs back";
}

}  // namespace
