// The archive's cabinet: a keypad without enter on the portrait's code; the right code opens the cabinet
// in the same window, where the shelf hands out the crowbar. Played through the real game on p12b_codes.
#include <gtest/gtest.h>

#include "game/puzzles/CodePuzzlesTestSupport.h"

namespace {

using codes_test::digitKey;

// Works the keypad and reads back its text, the cabinet flag and both views of the cabinet, in the
// window and in the room. With no enter button, typing alone decides, so the tests check the flag
// right after the keys. Those that need the code read the portrait in the study before going to
// the archive, and typed() shows what has been entered since the window was opened.
class CabinetKeypad : public codes_test::CodesPlayer {
protected:
    std::string readThePortraitAndGoToTheArchive() {
        enter("zero");
        const std::string code = readThePortrait();
        // The portrait's code also opens the study door's wheels; setting the flag skips them and
        // keeps these tests to the cabinet.
        setFlag("door");
        goThrough("door", "seven");
        return code;
    }
    std::string typed() const { return h.textOf("cabinet_window.text"); }
};

TEST_F(CabinetKeypad, TheLastRightDigitOpensTheCabinetWithItsShelfInTheSameWindow) {
    const std::string code = readThePortraitAndGoToTheArchive();
    ASSERT_TRUE(h.tap("cabinet"));
    EXPECT_FALSE(h.isShown("cabinet_window.shelf"));
    // Splitting the code shows that a right beginning is not enough: for 472, typing 47 leaves the
    // cabinet shut and the 2 opens it.
    type(code.substr(0, 2), digitKey);
    EXPECT_FALSE(flag("cabinet"));
    EXPECT_EQ(typed(), code.substr(0, 2));
    type(code.substr(2), digitKey);
    EXPECT_TRUE(flag("cabinet")) << "solved at the last digit, with no other button";
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/click.wav"), 3u);
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(h.isShown("cabinet_window.door_panel"));
    EXPECT_TRUE(h.isShown("cabinet_window.shelf.btn_crowbar"));
    EXPECT_TRUE(h.isShown("room_seven.cabinet_open"));
    EXPECT_FALSE(h.isShown("room_seven.cabinet_shut"));

    ASSERT_TRUE(h.tap("cabinet_window.shelf.btn_crowbar"));
    EXPECT_NE(toolInBar("crowbar"), nullptr);
    EXPECT_FALSE(h.isShown("cabinet_window.shelf.btn_crowbar"));
    type("1", digitKey);
    EXPECT_EQ(typed(), code + "1") << "keys still type";
    ASSERT_TRUE(h.tap("cabinet_window.close"));

    // Solved, the cabinet opens straight onto its shelf, the crowbar already taken.
    ASSERT_TRUE(h.tap("cabinet"));
    EXPECT_TRUE(h.isShown("cabinet_window.shelf"));
    EXPECT_FALSE(h.isShown("cabinet_window.door_panel"));
    EXPECT_FALSE(h.isShown("cabinet_window.shelf.btn_crowbar"));
}

TEST_F(CabinetKeypad, AWrongCodeKeepsTheCabinetShut) {
    const std::string code = readThePortraitAndGoToTheArchive();
    ASSERT_TRUE(h.tap("cabinet"));
    // Only the first digit is changed, to the next one up or from 9 to 1, so the length stays
    // right: 472 becomes 572 and 972 becomes 172.
    const std::string wrong = std::string(1, code[0] == '9' ? '1' : static_cast<char>(code[0] + 1)) + code.substr(1);
    type(wrong, digitKey);
    EXPECT_EQ(typed(), wrong);
    EXPECT_FALSE(flag("cabinet"));
    EXPECT_FALSE(h.isShown("cabinet_window.shelf"));
    EXPECT_TRUE(h.isShown("room_seven.cabinet_shut"));
    // Keys append to what is there, so the wrong digits must be deleted before the right code can
    // match.
    for (size_t i = 0; i < wrong.size(); ++i) ASSERT_TRUE(h.tap("cabinet_window.del"));
    type(code, digitKey);
    EXPECT_TRUE(flag("cabinet"));
}

// The portrait is not read here, so no code has been drawn. Each key could open the cabinet by
// itself, and so could the del, which is why both are tried.
TEST_F(CabinetKeypad, NothingStoredUnderTheKeyMeansNoEntryOpensIt) {
    enter("seven");
    ASSERT_TRUE(h.tap("cabinet"));
    type("12345678", digitKey);
    ASSERT_TRUE(h.tap("cabinet_window.del"));
    EXPECT_FALSE(flag("cabinet"));
}

TEST_F(CabinetKeypad, LeavingAndComingBackShowsTheOpenCabinetInTheRoom) {
    const std::string code = readThePortraitAndGoToTheArchive();
    ASSERT_TRUE(h.tap("cabinet"));
    type(code.substr(0, 2), digitKey);
    ASSERT_TRUE(h.tap("cabinet_window.close"));
    ASSERT_TRUE(h.tap("cabinet"));
    EXPECT_EQ(typed(), "") << "the code starts afresh at every opening";
    type(code, digitKey);
    ASSERT_TRUE(h.tap("cabinet_window.close"));

    goThrough("back", "zero");
    goThrough("door", "seven");
    EXPECT_TRUE(h.isShown("room_seven.cabinet_open"));
    EXPECT_FALSE(h.isShown("room_seven.cabinet_shut"));
    ASSERT_TRUE(h.tap("cabinet"));
    // The crowbar was left on the shelf in the first visit, so it must still be there to take
    // after the room change.
    ASSERT_TRUE(h.tap("cabinet_window.shelf.btn_crowbar"));
    EXPECT_NE(toolInBar("crowbar"), nullptr);
}

}  // namespace
