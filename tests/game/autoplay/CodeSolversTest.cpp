// The solvers of the code puzzles in the autoplayer: on the demo they read the letter, the plinth and the
// slip as they are shown, and type and turn what they read; where the player never saw a code, the run
// stops at that keypad and says so, since nothing but the screen tells a solver the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameApplication.h"
#include "autoplay/Autoplayer.h"
#include "engine/testing/Harness.h"
#include "support/helpers/TempDir.h"

namespace {

const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

AutoplayResult autoplay(const std::string& res) {
    engine::testing::HarnessOptions options;
    options.contentDir = res;
    engine::testing::Harness h(options);
    GameApplication app(res);
    EXPECT_TRUE(h.launch(app));
    h.step();
    return Autoplayer(h).run();
}

std::string moveFor(const AutoplayResult& result, const std::string& solver) {
    for (const TranscriptLine& line : result.steps)
        if (line.what.find("(solver for " + solver + ")") != std::string::npos) return line.what;
    return {};
}

// A copy of the demo in `dir` whose room file has every `from` replaced by `to`.
std::filesystem::path demoWith(const test_support::TempDir& dir, const std::string& room,
                               const std::string& from, const std::string& to) {
    const std::filesystem::path copy = dir.path() / "res";
    std::filesystem::copy(kDemo, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "data/xmls/rooms" / (room + ".xml");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    std::ofstream(file) << text;
    return copy;
}

TEST(CodeSolvers, ReadEachCodeOffTheScreenAndEnterIt) {
    const AutoplayResult result = autoplay(kDemo);
    ASSERT_TRUE(result.completed) << result.failure;
    EXPECT_NE(moveFor(result, "generate_password_and_set_open").find("tapped \"dk_letter\""),
              std::string::npos);
    EXPECT_NE(moveFor(result, "input_by_buttons").find("turned the wheels to "), std::string::npos);
    EXPECT_NE(moveFor(result, "type_text_and_if_right_un_block").find("typed the code "), std::string::npos);
    EXPECT_NE(moveFor(result, "type_text_and_if_right_open_location").find("and pressed enter"),
              std::string::npos);
}

// The wheels start at 0: with the code 100 the lock opens, and its close-up goes, on the first wheel's only
// turn, while two wheels are still to be looked at.
TEST(CodeSolvers, ALockThatOpensBeforeItsLastWheelIsLeftAlone) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::filesystem::path copy =
        demoWith(dir, "third", "min=\"100\" max=\"999\"", "min=\"100\" max=\"100\"");

    const AutoplayResult result = autoplay(copy.string());
    ASSERT_TRUE(result.completed) << result.failure;
    EXPECT_NE(moveFor(result, "input_by_buttons").find("turned the wheels to 100 in 1 turns"),
              std::string::npos)
        << moveFor(result, "input_by_buttons");
}

TEST(CodeSolvers, ALockWhoseCodeWasNeverShownIsADeadEnd) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The raven's plinth no longer shows its digits: the reveal names a text the close-up lacks.
    const std::filesystem::path copy =
        demoWith(dir, "third", "path_to_text=\"rv_code\"", "path_to_text=\"rv_cod\"");

    const AutoplayResult result = autoplay(copy.string());
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failure.rfind("stuck in room third at scenario action ", 0), 0u) << result.failure;
    EXPECT_NE(
        result.failure.find("(type OTHER): the lock asks for the code under \"archive_lock_code\", which no "
                            "close-up has shown"),
        std::string::npos)
        << result.failure;
}

}  // namespace
