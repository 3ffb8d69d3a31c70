// The autoplayer on the demo, in this process, and `dread autoplay` on copies of the demo that cannot be
// finished: it must stop and say where and why.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "autoplay/AutoplayScreen.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/solvers/RegistryAutoplaySolver.h"
#include "game/hints/DemoHintSupport.h"
#include "engine/testing/Harness.h"
#include "scenes/GameEndScene.h"
#include "support/helpers/TempDir.h"

namespace {

// The demo's own content, read in place by some tests; those that need a broken demo edit a copy.
const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

// Looks for a fragment of a step's text, so the checks do not depend on step numbers or on the
// rest of the line.
bool contains(const std::vector<TranscriptLine>& lines, const std::string& what) {
    for (const TranscriptLine& line : lines)
        if (line.what.find(what) != std::string::npos) return true;
    return false;
}

TEST(Autoplay, PlaysTheDemoFromNewGameToTheEndThroughEveryRoom) {
    engine::testing::HarnessOptions options;
    options.contentDir = kDemo;
    engine::testing::Harness h(options);
    GameApplication app(kDemo);
    ASSERT_TRUE(h.launch(app));
    h.step();

    Autoplayer player(h);
    const AutoplayResult result = player.run();
    // A run that stopped early would fail nearly every check below, so the test ends here and
    // shows the player's own reason.
    ASSERT_TRUE(result.completed) << result.failure;
    EXPECT_NE(h.findOfType<GameEndScene>(), nullptr);
    // Each room is looked up on its own, so the order of the visits and repeated visits do not
    // matter.
    for (const char* room :
         {"zero", "first", "second", "third", "four", "five", "six", "seven", "eight", "nine", "crypt", "belfry"})
        EXPECT_NE(std::find(result.rooms.begin(), result.rooms.end(), room), result.rooms.end()) << room;
    EXPECT_TRUE(contains(result.steps, "solver for the search"));
    // These keys are read from the game's database, so they show that the game recorded the
    // progress and not only that the transcript speaks of it.
    EXPECT_TRUE(ServiceProvider::getInstance().getDbService()->getBooleanByKey("cellar_door"));
    EXPECT_TRUE(ServiceProvider::getInstance().getDbService()->getBooleanByKey("crypt_cards"));
    EXPECT_TRUE(ServiceProvider::getInstance().getDbService()->getBooleanByKey("belfry_wraith"));
    EXPECT_TRUE(contains(result.steps, "skipped the cutscene")) << "the one between the levels";
    EXPECT_TRUE(contains(result.steps, ", a pair (solver for find_pair_mini_game)"));
    EXPECT_TRUE(contains(result.steps, "onto the boss before its time ran out (solver for boss)"));
    EXPECT_TRUE(contains(result.steps, "hint -> tapped \"hall_door_library\"")) << "an exit of a route";
    EXPECT_TRUE(contains(result.steps, "hint -> tapped \"back\"")) << "the way back";
    EXPECT_TRUE(contains(result.steps, "solver for composit_on_one_window"));
    EXPECT_TRUE(contains(result.steps, "hint -> opened the close-up \"kitchen_rope_knot\"")) << "a union's window";
    for (const char* type : {"catch_tool", "apply_tool_for_tool_and_get_other_tool", "apply_tool_and_open_door",
                             "apply_tools_and_un_block_strategy"})
        EXPECT_TRUE(contains(result.steps, std::string("solver for ") + type)) << type;
    EXPECT_TRUE(contains(result.steps, "pressed \"btn_wind\" under the message (solver for click_and_open_node)"));
    EXPECT_TRUE(contains(result.steps, "took the gift \"lantern\" held out in the dialog (solver for dialog_and_get_tools)"));
    EXPECT_TRUE(contains(result.steps, "hint -> the hint used the tool \"lantern\"")) << "the lantern on the dark corner";
    EXPECT_TRUE(contains(result.steps, "took the gift \"silver_bell\""));
    EXPECT_TRUE(contains(result.steps, "for the hint to recharge"));
    EXPECT_GT(result.simulatedSeconds, 120.0);
    // Time in the transcript may stand still between two steps but never runs backwards. The loop
    // starts at 1 because each step is compared with the one before it.
    for (size_t i = 1; i < result.steps.size(); ++i)
        EXPECT_GE(result.steps[i].simulatedSeconds, result.steps[i - 1].simulatedSeconds);
}

// The status stays -1 when the program could not be started; otherwise it is what pclose returned.
struct DreadRun {
    int status = -1;
    std::string output;
};

// Runs the real program through the shell. The offscreen and dummy drivers let it work without a
// display or a sound card, `timeout` ends a run that hangs after 120 seconds with a status other
// than 0, and 2>&1 puts error messages into the same output. The arguments go into the command as
// they are, so callers put paths in single quotes.
DreadRun runDread(const std::string& arguments) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 '" +
                                std::string(DREAD_EXE) + "' autoplay " + arguments + " 2>&1";
    DreadRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // The output has been read to its end before this, so the program is not left blocked on a
    // full pipe. pclose gives a wait status, not the bare exit code (on Linux an exit code of 1
    // reads as 256), so tests only compare it with 0.
    run.status = pclose(pipe);
    return run;
}

// The demo copied, with `from` replaced by `to` in each listed file (every occurrence, at least one).
std::string brokenCopy(const test_support::TempDir& dir,
                       const std::vector<std::tuple<std::string, std::string, std::string>>& edits) {
    const std::filesystem::path copy = dir.path() / "res";
    std::filesystem::copy(kDemo, copy, std::filesystem::copy_options::recursive);
    // Edits are applied in order, and each one reads the file again, so a later edit sees the
    // result of an earlier one. The swap of the nanny's replies relies on this.
    for (const auto& [file, from, to] : edits) {
        std::ifstream in(copy / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same file is opened for writing below.
        in.close();
        size_t replaced = 0;
        // The search goes on behind the inserted text, so a replacement that contains `from` is
        // not replaced again: the edit of tools.xml puts a new tool before "oil_can" and repeats
        // the old text. `from` must not be empty, since an empty string is found at every
        // position.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
            ++replaced;
        }
        // If the demo's content changes and the text is gone, the test says so here instead of
        // quietly playing an unbroken copy.
        EXPECT_GT(replaced, 0u) << file << " no longer holds " << from;
        // The temporary stream is closed at the end of the statement, so the text is written out
        // before the program starts.
        std::ofstream(copy / file) << text;
    }
    return copy.string();
}

// The new tool is also declared in tools.xml, so the run fails because nothing hands the tool out
// and not because its id is unknown.
TEST(Autoplay, ADemoWithAToolNoZoneHandsOutStopsAtTheActionThatNeedsIt) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The study's safe now wants lamp oil, which no room hands out; the scenario follows the safe.
    const std::string res = brokenCopy(
        dir, {{"data/xmls/tools.xml", R"(<tool id="oil_can")",
               R"(<tool id="lamp_oil" image="tools/lamp_oil.png" open_zoom_zone_on_click=""/>
  <tool id="oil_can")"},
              {"data/xmls/rooms/third.xml", R"(tool_id="oil_can")", R"(tool_id="lamp_oil")"},
              {"data/xmls/scenario/scenario.xml", R"(id_for_check_actualhint="study_safe_oiled" node_name="oil_can")",
               R"(id_for_check_actualhint="study_safe_oiled" node_name="lamp_oil")"}});
    const DreadRun run = runDread("--res '" + res + "'");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("dread autoplay: stuck in room third at scenario action 6 (type APPLY): the action "
                              "needs the tool \"lamp_oil\", which the player does not hold; no zone, found item or "
                              "search hands it out"),
              std::string::npos)
        << run.output;
    // The run is made without --quiet, so the transcript stands in the output beside the failure
    // message.
    EXPECT_NE(run.output.find("room third  action 6 (APPLY)"), std::string::npos) << "the transcript got there";
}

// The nanny's first two replies turned round: the rude one comes first. The dialog solver chooses as a player
// would: it says it, sees the talk end without a gift, and says the other one next time.
TEST(Autoplay, TheDialogSolverLearnsWhichRepliesEndTheTalk) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string nine = "data/xmls/rooms/nine.xml";
    const std::string polite = R"(text="NANNY_HELLO_POLITE" next_state_id="n_aunt")";
    const std::string rude = R"(text="NANNY_HELLO_RUDE" next_state_id="n_rude")";
    // The swap goes through a placeholder. Turning the polite text straight into the rude one
    // would leave two equal texts, and the next edit would change both.
    const DreadRun run =
        runDread("--res '" + brokenCopy(dir, {{nine, polite, "SWAPPED"}, {nine, rude, polite}, {nine, "SWAPPED", rude}}) +
                 "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t rudeReply = run.output.find("replied \"Out of my way, old woman.\"");
    const size_t politeReply = run.output.find("replied \"Good evening. I am looking for my aunt Eleanor.\"");
    // This must hold before the later search, which starts at rudeReply + 1: with npos that would
    // wrap round to 0.
    ASSERT_NE(rudeReply, std::string::npos) << run.output;
    EXPECT_LT(rudeReply, politeReply);
    EXPECT_EQ(run.output.find("replied \"Out of my way, old woman.\"", rudeReply + 1), std::string::npos)
        << "a reply that ended the talk is not said again";
    EXPECT_NE(run.output.find("took the gift \"lantern\""), std::string::npos) << run.output;
}

// Each case breaks one thing in a copy of the demo, or only passes an argument, and looks for a
// piece of the message. Most messages name the room, the action and the reason; the file cut short
// is reported by its path alone. Two cases tell similar endings apart: moves that go round in a
// circle, and moves that change nothing on screen.
TEST(Autoplay, OtherDeadEndsNameTheRoomTheActionAndTheReason) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, std::string>> edits;
        std::string arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"the kitchen's oil can is not in the room's picture",
         {{"data/xmls/scenario/scenario.xml", R"(node_name_for_open_zoom_zone="kitchen_oilcan")",
           R"(node_name_for_open_zoom_zone="kitchen_oil_can")"}},
         "",
         "stuck in room second at scenario action 5 (type OTHER): the room has no node \"kitchen_oil_can\" to "
         "point at"},
        {"the map forgets the way to the kitchen",
         {{"data/xmls/map/map.xml", R"(<path to_room_id="second" node_name="hall_arch_kitchen"/>)", ""}},
         "",
         "stuck in room first at scenario action 5 (type OTHER): the map of level 1 has no way from room first to "
         "room second"},
        {"the hall's first action points at the candelabra, which is not where the matches are",
         {{"data/xmls/scenario/scenario.xml", R"(node_name_for_open_zoom_zone="hall_matches")",
           R"(node_name_for_open_zoom_zone="hall_candle_mid")"}},
         "",
         "stuck in room zero at scenario action 1 (type OTHER): the moves go round in a circle: \"hint -> tapped "
         "\"hall_candle_mid\"\" was made 3 times on the same screen and the action is still not done"},
        {"the hall's first action points at the stairs' shadow: the stairs stay dark",
         {{"data/xmls/scenario/scenario.xml", R"(node_name_for_open_zoom_zone="hall_matches")",
           R"(node_name_for_open_zoom_zone="hall_shadow")"}},
         "",
         "stuck in room zero at scenario action 1 (type OTHER): the last 3 moves changed nothing on screen (the "
         "last: hint -> tapped \"hall_shadow\")"},
        {"a step budget too small", {}, "--max-steps 4",
         "stuck in room zero at scenario action 2 (type APPLY): the step budget of 4 steps ran out"},
        {"a location file cut short",
         {{"data/xmls/rooms/third.xml", "</room>", ""}},
         "",
         "data/xmls/rooms/third.xml:"},
    };
    for (const Case& c : cases) {
        // Every case has its own directory, so the edits of one do not reach the next.
        test_support::TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        // The step budget case has no edits and plays the demo itself, which saves a copy.
        const std::string res = c.edits.empty() ? kDemo : brokenCopy(dir, c.edits);
        const DreadRun run = runDread("--res '" + res + "' --quiet " + c.arguments);
        EXPECT_NE(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << "\n" << run.output;
    }
}

// With a budget of three steps there must be exactly three pictures, numbered from 1, and none for
// the stop itself.
TEST(Autoplay, ShotsAreOnePictureOfTheScreenPerStep) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const DreadRun run = runDread("--quiet --max-steps 3 --shots '" + dir.file("shots") + "'");
    ASSERT_NE(run.output.find("the step budget of 3 steps ran out"), std::string::npos) << run.output;
    for (const char* name : {"step-0001.png", "step-0002.png", "step-0003.png"}) {
        std::ifstream png(dir.path() / "shots" / name, std::ios::binary);
        // The first 24 bytes of a PNG are enough: an 8 byte signature, the length and name of the
        // first chunk, then the width at byte 16 and the height at byte 20.
        char header[24] = {};
        png.read(header, sizeof header);
        // The stream is false when the file is missing and also when it holds fewer than 24 bytes.
        ASSERT_TRUE(png) << name << "\n" << run.output;
        // The letters start at byte 1, after the signature's first byte, which is not text.
        EXPECT_EQ(std::string(header + 1, 3), "PNG") << name;
        // PNG stores numbers with the highest byte first. The casts keep bytes above 127 from
        // turning negative where char is signed: 1480 is stored as 0, 0, 5, 200, and 5 * 256 + 200
        // gives 1480 again.
        auto be32 = [&](int at) {
            return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
                   (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
        };
        EXPECT_EQ(be32(16), 1480) << name << ": the harness's frame";
        EXPECT_EQ(be32(20), 768) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shots" / "step-0004.png"));
}

// Both runs get the same save file. The first has to stop on its budget, or there would be nothing
// left to continue.
TEST(Autoplay, ARunOnASaveFileThatStoppedContinuesWhereItWas) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string save = "--save '" + dir.file("save.db") + "'";
    // Twelve steps into the hall and the library, then one per object of the library's search.
    const DreadRun first = runDread(save + " --max-steps 21");
    ASSERT_NE(first.status, 0) << first.output;
    ASSERT_NE(first.output.find("the step budget of 21 steps ran out"), std::string::npos) << first.output;
    const DreadRun second = runDread(save);
    EXPECT_EQ(second.status, 0) << second.output;
    // The step count begins again at 1 while the action number comes from the saved progress. The
    // room is "-" because Continue is tapped before a room is open.
    EXPECT_NE(second.output.find("step 1  t=1.5s  room -  action 5 (OTHER)  tapped Continue"), std::string::npos)
        << "the hall, the library and its search stay done\n"
        << second.output;
    EXPECT_EQ(second.output.find("tapped New Game"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("completed after"), std::string::npos) << second.output;
}

}  // namespace

namespace solver_test {

// Records what it was given and ends the run, so the test can look.
class RecordingSolver : public AutoplaySolver {
public:
    // Copies plain values out of the context, because the test reads them after the run, when the
    // window may be gone. A zone without a window gives an empty name.
    SolverMove solve(SolverContext& context) override {
        windowName = context.windowRoot ? context.windowRoot->getName() : std::string();
        zoneId = context.zone.id;
        zoneType = context.zone.typeName;
        actionNumber = context.action.number;
        sawClose = AutoplayScreen::shownUnder(context.windowRoot, "close") != nullptr;
        // Being stuck ends the run, and this text comes back at the end of the result's failure
        // message, where the test looks for it.
        return SolverMove::stuck("the solver looked");
    }
    // The starting values differ from what the test expects, so a solver that was never asked
    // fails the checks.
    std::string windowName, zoneId, zoneType;
    int actionNumber = 0;
    bool sawClose = false;
};

class AutoplaySolvers : public hint_test::DemoHint {
protected:
    // The registry is a singleton and outlives the test, so the replacement is taken out here. A
    // destructor also runs after a failed assertion.
    ~AutoplaySolvers() override { RegistryAutoplaySolver::Instance().setSolverForTest("simple_open", nullptr); }
};

TEST_F(AutoplaySolvers, AnOpenCloseUpsSolverGetsItsWindowItsZoneAndTheAction) {
    // A single action leaves the player nothing to do but open the clock's close-up. Its number is
    // 7 although it comes first, which shows that the number is read from the scenario and not
    // counted. The content is replaced before launch(), so the game starts with it.
    replaceContent({{"data/xmls/scenario/scenario.xml", R"(<scenario><level num="1"><actions>
        <action number="7" type="OTHER" room_id="zero" node_name_for_open_zoom_zone="hall_clock"
                id_modal_zoom_zone="hall_clock" id_for_check_actualhint="clock_read" node_name="picture"/>
        </actions></level></scenario>)"}});
    auto solver = std::make_shared<RecordingSolver>();
    // The name is written with capitals here while the zone's type is "simple_open": the registry
    // finds solvers without regard to case. The test keeps its own pointer to the solver to read
    // what it saw.
    RegistryAutoplaySolver::Instance().setSolverForTest("Simple_Open", solver);
    launch();
    Autoplayer player(h);
    const AutoplayResult result = player.run();
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failure, "stuck in room zero at scenario action 7 (type OTHER): the solver looked");
    EXPECT_EQ(solver->windowName, "zoom_clock");
    EXPECT_EQ(solver->zoneId, "hall_clock");
    EXPECT_EQ(solver->zoneType, "simple_open");
    EXPECT_EQ(solver->actionNumber, 7);
    EXPECT_TRUE(solver->sawClose);
}

}  // namespace solver_test
