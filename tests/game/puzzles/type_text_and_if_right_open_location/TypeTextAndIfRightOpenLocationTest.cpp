// The archive's hatch: its keypad waits for the crowbar to pry the cover off, then takes the code on the
// study's letter and leads back to the study. Played through the real game on the p12b_codes pack.
#include <gtest/gtest.h>

#include "game/puzzles/CodePuzzlesTestSupport.h"

namespace {

using codes_test::kStepAnimation;
using codes_test::wordKey;

// Drives the hatch by taps and a tool drag, and judges it by the text shown, the flags set and the
// nodes visible. The order matters: the crowbar must be held and the hatch window open before
// pryTheCover() runs, and typing comes after it. Tests that need the code take it from the letter,
// so no digits are fixed here.
class HatchKeypad : public codes_test::CodesPlayer {
protected:
    // Reads the letter in the study, then goes to the archive with the crowbar.
    std::string readTheLetterAndGoToTheArchive() {
        enter("zero");
        const std::string code = readTheLetter();
        // The crowbar and the door flag are set directly, which spares solving the cabinet and the
        // wheel lock first.
        ServiceProvider::getInstance().getToolService()->onFound("crowbar");
        setFlag("door");
        goThrough("door", "seven");
        return code;
    }
    void pryTheCover() {
        dragTool("crowbar");
        EXPECT_TRUE(flag("hatch_pried"));
        // The flag is already set at the drop, but the keys wait for the animation, so callers can
        // type right after this.
        h.advance(kStepAnimation);
    }
    std::string typed() const { return h.textOf("hatch_window.text"); }
};

TEST_F(HatchKeypad, KeysWaitForTheCoverThenTheRightCodeAndEnterOpenTheWay) {
    const std::string code = readTheLetterAndGoToTheArchive();
    ASSERT_EQ(code.size(), 4u);
    ASSERT_TRUE(h.tap("hatch"));
    ASSERT_TRUE(windowOpen());
    ASSERT_TRUE(h.tap(wordKey('1')));
    EXPECT_EQ(typed(), "") << "the keypad does nothing while the cover is on";
    // The silent tap also leaves the count at zero, so the later check can expect exactly one beep
    // per digit.
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/beep.wav"), 0u);

    pryTheCover();
    EXPECT_FALSE(h.isShown("hatch_window.cover"));
    EXPECT_TRUE(h.isShown("hatch_window.cover_off"));
    type(code, wordKey);
    EXPECT_EQ(typed(), code) << "the keys work in the same window once the step's animation ended";
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/beep.wav"), code.size());
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(flag("hatch"));
    EXPECT_FALSE(h.isShown("room_seven.hatch_lid"));

    goThrough("hatch", "zero");  // solved: straight on, no window
    setFlag("door");
    goThrough("door", "seven");
    EXPECT_FALSE(h.isShown("room_seven.hatch_lid")) << "the open hatch stays open at every visit";
}

TEST_F(HatchKeypad, AWrongCodeChangesNothingAndCanBeCorrected) {
    const std::string code = readTheLetterAndGoToTheArchive();
    ASSERT_TRUE(h.tap("hatch"));
    pryTheCover();

    type(code.substr(0, 3), wordKey);
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_TRUE(windowOpen()) << "three of four digits open nothing";
    EXPECT_EQ(typed(), code.substr(0, 3)) << "the typed text stays to be corrected";

    // The next digit up, with 9 wrapping to 0, differs from the right one and is still a digit:
    // 5821 gives 5822.
    const char wrong = code[3] == '9' ? '0' : static_cast<char>(code[3] + 1);
    type(std::string(1, wrong), wordKey);
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(flag("hatch"));
    ASSERT_TRUE(h.tap("hatch_window.del"));
    EXPECT_EQ(typed(), code.substr(0, 3));
    // Three digits are already typed, so six more keys make nine and the last is dropped: 582 plus
    // 112345 shows 58211234. Four dels then leave 5821.
    type(code.substr(3) + "12345", wordKey);
    EXPECT_EQ(typed(), code + "1234") << "at most eight characters";
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(h.tap("hatch_window.del"));
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_TRUE(flag("hatch"));
}

// A code nobody has drawn yet reads as empty: pressing enter with nothing typed must not open the hatch.
TEST_F(HatchKeypad, EnterWithNothingTypedNeverOpensEvenBeforeTheCodeIsDrawn) {
    // Without the crowbar the cover would stay on and block the keypad, and the hatch would stay
    // shut for the wrong reason.
    ServiceProvider::getInstance().getToolService()->onFound("crowbar");
    enter("seven");
    ASSERT_TRUE(h.tap("hatch"));
    pryTheCover();
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_FALSE(flag("hatch"));
    EXPECT_TRUE(windowOpen());
    ASSERT_TRUE(h.tap("hatch_window.del"));
    EXPECT_EQ(typed(), "") << "del on nothing leaves nothing";
}

TEST_F(HatchKeypad, LeavingMidCodeKeepsTheStepAndStartsTheCodeAfresh) {
    const std::string code = readTheLetterAndGoToTheArchive();
    ASSERT_TRUE(h.tap("hatch"));
    pryTheCover();
    // These two digits must be gone at the next opening, or typing 5821 after 58 would give 585821
    // and enter would fail.
    type(code.substr(0, 2), wordKey);
    ASSERT_TRUE(h.tap("hatch_window.close"));
    goThrough("back", "zero");
    setFlag("door");
    goThrough("door", "seven");

    ASSERT_TRUE(h.tap("hatch"));
    EXPECT_EQ(typed(), "") << "every opening starts with nothing typed";
    EXPECT_FALSE(h.isShown("hatch_window.cover")) << "the pried cover stays off";
    EXPECT_EQ(toolInBar("crowbar"), nullptr) << "used up";
    type(code, wordKey);
    ASSERT_TRUE(h.tap("hatch_window.enter"));
    EXPECT_TRUE(flag("hatch"));
}

}  // namespace
