/*
 * Checks the simplest way to get a tool: the zone opens a close-up, one tap on the button there
 * gives the hammer, and the room's own copy disappears. The zone's flag keeps that result, so the
 * tests rebuild the room both after a catch and after leaving without one, and compare what is
 * shown.
 */
#include <gtest/gtest.h>

#include "game/puzzles/ToolVariantsTestSupport.h"

namespace {

// The item to close is a node of the room, not of the close-up, so the catch changes what lies
// behind the window.
const char* const kCatch = R"(
<data_main_strategy tool_id="hammer" node_name="btn_falling">
  <closed_itemafter_action><item path="room_falling"/></closed_itemafter_action>
</data_main_strategy>)";

class CatchTool : public puzzle_test::VariantRoom {
protected:
    void catchZone() { zone("zone_catch", "catch_zone", "catch_tool", kCatch, "windows/catch"); }
};

TEST_F(CatchTool, OneTapCatchesTheToolAndTheRoomLosesItsCopyForGood) {
    catchZone();
    EXPECT_TRUE(h.isShown("room.room_falling"));
    ASSERT_TRUE(h.tap("room.zone_catch"));
    ASSERT_TRUE(h.isShown("catch.btn_falling"));
    EXPECT_EQ(h.textOf("catch.btn_falling"), "") << "the button shows the tool, not a title";

    ASSERT_TRUE(h.tap("catch.btn_falling"));
    EXPECT_TRUE(tools()->wasFound("hammer"));
    EXPECT_TRUE(flag("catch_zone"));
    EXPECT_NE(pictureOf("hammer"), nullptr);
    EXPECT_FALSE(h.isShown("catch.btn_falling"));
    EXPECT_FALSE(h.isShown("room.room_falling"));
    ASSERT_TRUE(h.tap("catch.close"));

    // A solved zone still opens, but empty. The second round checks that a visit after the catch
    // leaves that state as it was.
    for (int visit = 0; visit < 2; ++visit) {
        revisit();
        EXPECT_FALSE(h.isShown("room.room_falling")) << "visit " << visit;
        ASSERT_TRUE(h.tap("room.zone_catch"));
        EXPECT_FALSE(h.isShown("catch.btn_falling")) << "nothing left to catch";
        ASSERT_TRUE(h.tap("catch.close"));
    }
}

TEST_F(CatchTool, LeavingWithoutCatchingLeavesTheToolWhereItWas) {
    catchZone();
    ASSERT_TRUE(h.tap("room.zone_catch"));
    ASSERT_TRUE(h.tap("catch.close"));
    revisit();
    EXPECT_TRUE(h.isShown("room.room_falling"));
    ASSERT_TRUE(h.tap("room.zone_catch"));
    ASSERT_TRUE(h.tap("catch.btn_falling"));
    EXPECT_TRUE(tools()->wasFound("hammer"));
}

TEST_F(CatchTool, ADroppedToolIsNotTakenByTheCloseUp) {
    find({"key"});
    catchZone();
    ASSERT_TRUE(h.tap("room.zone_catch"));
    // Nothing in kCatch asks for a tool to be applied. The drop itself succeeds, but the key must
    // stay in the bar and the zone unsolved.
    ASSERT_TRUE(dropTool("key", "catch.btn_falling"));
    EXPECT_NE(pictureOf("key"), nullptr) << "the key springs back: nothing here takes tools";
    EXPECT_FALSE(flag("catch_zone"));
}

}  // namespace
