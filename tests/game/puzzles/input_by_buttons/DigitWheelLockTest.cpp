// The study door's three-wheel lock, set to the code scratched on the portrait, through the real game on the
// p12b_codes pack. The wheels are read and turned as a player does: the digits shown, the arrows tapped.
#include <gtest/gtest.h>

#include "game/puzzles/CodePuzzlesTestSupport.h"

namespace {

class DigitWheelLock : public codes_test::CodesPlayer {
protected:
    std::string wheels() const {
        return h.textOf("lock_window.txt_1") + h.textOf("lock_window.txt_2") + h.textOf("lock_window.txt_3");
    }
    void turn(int wheel, bool up, int times = 1) {
        const std::string arrow = "lock_window.clik_" + std::to_string(2 * wheel + (up ? 1 : 2)) + "_real";
        for (int i = 0; i < times; ++i) ASSERT_TRUE(h.tap(arrow));
    }
    // Turns each wheel up from the digit it shows to the code's digit.
    void setWheels(const std::string& code) {
        for (int wheel = 0; wheel < 3; ++wheel) {
            const int shown = h.textOf("lock_window.txt_" + std::to_string(wheel + 1))[0] - '0';
            turn(wheel, true, (code[wheel] - '0' - shown + 10) % 10);
        }
    }
};

TEST_F(DigitWheelLock, WheelsSetToTheRevealedCodeOpenTheDoorOnTheLastTurn) {
    enter("zero");
    const std::string code = readThePortrait();
    ASSERT_EQ(code.size(), 3u) << "the portrait's bounds give three digits: " << code;

    ASSERT_TRUE(h.tap("door"));
    ASSERT_TRUE(windowOpen());
    EXPECT_EQ(wheels(), "000");
    EXPECT_FALSE(h.isShown("room_zero.door_open"));
    // The last wheel one past its digit (turned down from 0, so it never passes the code), then the others.
    turn(2, false, (10 - (code[2] - '0' + 1) % 10) % 10);
    setWheels(code.substr(0, 2) + h.textOf("lock_window.txt_3"));
    EXPECT_TRUE(windowOpen()) << "two right digits of three open nothing";
    EXPECT_FALSE(flag("door"));
    turn(2, false);
    EXPECT_FALSE(windowOpen()) << "the turn that completes the code opens the lock, no confirm button";
    EXPECT_TRUE(flag("door"));
    EXPECT_TRUE(h.isShown("room_zero.door_open"));

    goThrough("door", "seven");  // the open lock leads on without its window
    goThrough("back", "zero");
    EXPECT_TRUE(h.isShown("room_zero.door_open"));
}

TEST_F(DigitWheelLock, WrongDigitsLeaveTheLockShutAndTheWheelsWrapBothWays) {
    enter("zero");
    const std::string code = readThePortrait();
    ASSERT_TRUE(h.tap("door"));
    turn(0, false);
    EXPECT_EQ(wheels(), "900") << "down from 0 shows 9";
    turn(0, true);
    EXPECT_EQ(wheels(), "000") << "up from 9 shows 0";
    turn(2, false, 3);
    EXPECT_EQ(wheels(), "007");
    const std::string wrong = std::string(1, code[0] == '9' ? '1' : static_cast<char>(code[0] + 1)) + code.substr(1);
    setWheels(wrong);
    EXPECT_EQ(wheels(), wrong);
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(flag("door"));
    ASSERT_TRUE(h.tap("lock_window.close"));
    EXPECT_FALSE(h.isShown("room_zero.door_open"));
    ASSERT_TRUE(h.tap("door"));
    EXPECT_TRUE(windowOpen()) << "a shut lock opens its close-up, it does not lead on";
    EXPECT_EQ(room(), "zero");
}

TEST_F(DigitWheelLock, DigitsSurviveClosingTheWindowButNotLeavingTheRoom) {
    enter("zero");
    ASSERT_TRUE(h.tap("door"));
    turn(0, true, 4);
    turn(1, false, 2);
    ASSERT_TRUE(h.tap("lock_window.close"));
    ASSERT_TRUE(h.tap("door"));
    EXPECT_EQ(h.textOf("lock_window.txt_1") + h.textOf("lock_window.txt_2"), "48");
    ASSERT_TRUE(h.tap("lock_window.close"));

    // The study's only way out is the locked door itself: the room is built anew as on a return.
    engine::Director::instance().replaceScene(GameScene::createScene());
    h.advance(0.2f);
    ASSERT_TRUE(h.tap("door"));
    EXPECT_EQ(wheels(), "000") << "a new visit starts from 0, 0, 0";
}

TEST_F(DigitWheelLock, ACodeWithALeadingZeroCanBeSet) {
    ServiceProvider::getInstance().getDbService()->setStringByKey("lock_code", "047");
    enter("zero");
    ASSERT_TRUE(h.tap("door"));
    setWheels("047");
    EXPECT_TRUE(flag("door"));
}

}  // namespace
