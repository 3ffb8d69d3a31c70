// Quitting halfway through the code puzzles and starting again: one process reads both passwords, opens the
// wheel lock, opens the cabinet and pries the hatch's cover, then quits; a second process on the same save
// file continues in the archive with all of it as it was, the passwords unchanged, and finishes the hatch
// with the code it reads off the letter again. The phases are this program again, one DISABLED_ test each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/SqliteKeyValueStore.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"
#include "game/puzzles/CodePuzzlesTestSupport.h"

namespace {

constexpr const char* kSaveFolderVariable = "DREAD_CODES_SAVE_FOLDER";

std::string inFolder(const std::string& name) {
    const char* folder = std::getenv(kSaveFolderVariable);
    return folder ? std::string(folder) + "/" + name : std::string();
}

std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return std::getenv(kSaveFolderVariable) ? std::make_shared<engine::SqliteKeyValueStore>(inFolder("save.db"))
                                            : nullptr;
}

class CodesRestart : public codes_test::CodesPlayer {
protected:
    CodesRestart() : CodesPlayer(codes_test::options(phaseStore())) {}
    void SetUp() override {
        if (!std::getenv(kSaveFolderVariable)) GTEST_SKIP() << "runs only as a phase of CodePuzzlesResume";
        boot(std::make_shared<DBServiceImpl>());
    }
    // What the player wrote down in the first process, to compare with what the second one shows.
    static void note(const std::string& name, const std::string& text) { std::ofstream(inFolder(name)) << text; }
    static std::string noted(const std::string& name) {
        std::stringstream text;
        text << std::ifstream(inFolder(name)).rdbuf();
        return text.str();
    }
};

TEST_F(CodesRestart, DISABLED_SolveHalfAndQuit) {
    enter("zero");
    const std::string letter = readTheLetter();
    const std::string portrait = readThePortrait();
    note("letter.txt", letter);
    note("portrait.txt", portrait);
    ASSERT_TRUE(h.tap("door"));
    for (int wheel = 0; wheel < 3; ++wheel)
        for (int i = 0; i < portrait[wheel] - '0'; ++i)
            ASSERT_TRUE(h.tap("lock_window.clik_" + std::to_string(2 * wheel + 1) + "_real"));
    ASSERT_TRUE(flag("door"));
    goThrough("door", "seven");
    ASSERT_TRUE(h.tap("cabinet"));
    type(portrait, codes_test::digitKey);
    ASSERT_TRUE(h.tap("cabinet_window.shelf.btn_crowbar"));
    ASSERT_TRUE(h.tap("cabinet_window.close"));
    ASSERT_TRUE(h.tap("hatch"));
    dragTool("crowbar");
    h.advance(codes_test::kStepAnimation);
    type(letter.substr(0, 2), codes_test::wordKey);  // half typed when the player quits
    GameApplication::saveProgress();
}

TEST_F(CodesRestart, DISABLED_ContinueInTheArchive) {
    ASSERT_TRUE(h.tap("play_btn"));
    h.advance(0.2f);
    ASSERT_EQ(room(), "seven");
    EXPECT_TRUE(h.isShown("room_seven.cabinet_open"));
    EXPECT_TRUE(h.isShown("room_seven.hatch_lid"));
    ASSERT_TRUE(h.tap("cabinet"));
    EXPECT_TRUE(h.isShown("cabinet_window.shelf")) << "the cabinet opens straight onto its shelf";
    EXPECT_FALSE(h.isShown("cabinet_window.shelf.btn_crowbar"));
    ASSERT_TRUE(h.tap("cabinet_window.close"));

    goThrough("back", "zero");
    EXPECT_TRUE(h.isShown("room_zero.door_open"));
    EXPECT_EQ(readTheLetter(), noted("letter.txt")) << "the password is drawn once per saved game";
    EXPECT_EQ(readThePortrait(), noted("portrait.txt"));
    goThrough("door", "seven");
    ASSERT_TRUE(h.tap("hatch"));
    EXPECT_FALSE(h.isShown("hatch_window.cover")) << "the pried cover stays off";
    EXPECT_EQ(h.textOf("hatch_window.text"), "");
    type(noted("letter.txt"), codes_test::wordKey);
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_TRUE(flag("hatch"));
    goThrough("hatch", "zero");
}

TEST(CodePuzzlesResume, QuittingHalfwayAndStartingAgainKeepsCodesAndProgress) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string env = std::string("env ") + kSaveFolderVariable + "='" + dir.path().string() + "' ";
    auto phase = [&](const std::string& name) {
        const test_support::PhaseResult r =
            test_support::runPhase(env, "CodesRestart.DISABLED_" + name, dir.file(name + ".log"));
        return std::pair{r.status, r.output};
    };
    auto [played, playLog] = phase("SolveHalfAndQuit");
    ASSERT_EQ(played, 0) << playLog;
    ASSERT_NE(playLog.find("[  PASSED  ] 1 test"), std::string::npos) << playLog;
    auto [resumed, resumeLog] = phase("ContinueInTheArchive");
    EXPECT_EQ(resumed, 0) << resumeLog;
    EXPECT_NE(resumeLog.find("[  PASSED  ] 1 test"), std::string::npos) << resumeLog;
}

}  // namespace
