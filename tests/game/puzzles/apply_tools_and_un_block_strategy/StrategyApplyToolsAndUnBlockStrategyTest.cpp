/*
 * Tests a zone that runs two puzzles one after the other in the same window. The outer steps, oil
 * and then key, solve chest_zone; after them the nested puzzle takes its coin and gives out the
 * gem, with its own progress kept under chest_loot. A second zone names chest_zone as its blocker
 * and so shows from outside when the first counts as solved. Revisits between the stages check
 * that window and room come back in the state that was reached.
 */
#include <gtest/gtest.h>

#include "game/puzzles/ToolVariantsTestSupport.h"

namespace {

// Oil loosens the rope (the room's rope too), the key opens the strap; then the chest's own puzzle takes
// over the window: the coin in its slot, then the gem to take, which shows the treasure in the room.
const char* const kChest = R"(
<data_main_strategy>
  <blocked_strategy id="chest_loot" type="apply_tools_and_get_other_tool">
    <desc tool_id_for_find="gem" tool_node_name="btn_gem">
      <open_after_pass_strategy><item path="room_treasure"/></open_after_pass_strategy>
      <dependency number="1" tool_id="coin" dep_id="chest_loot" animation="anim/step"/>
    </desc>
  </blocked_strategy>
  <dependency number="1" tool_id="oil" dep_id="rope_loose" animation="anim/step">
    <closed_itemafter_action><item path="rope"/><item path="room_rope"/></closed_itemafter_action>
    <visible_now_item><item path="rope_cut"/><item path="room_rope_cut"/></visible_now_item>
  </dependency>
  <dependency number="2" tool_id="key" dep_id="strap_open" animation="anim/step">
    <closed_itemafter_action><item path="strap"/></closed_itemafter_action>
    <visible_now_item><item path="strap_off"/></visible_now_item>
  </dependency>
</data_main_strategy>)";

class UnBlock : public puzzle_test::VariantRoom {
protected:
    // The second zone is there to observe the first: while chest_zone is unsolved, a tap on it
    // shows CHEST_FIRST and opens no window.
    void chestZones() {
        zone("zone_unblock", "chest_zone", "apply_tools_and_un_block_strategy", kChest, "windows/unblock");
        zone("zone_waiting", "waiting_zone", "simple_open",
             R"(<data_main_strategy><blocked_by_zoom_zones><zoom_zone id="chest_zone" hint_message="CHEST_FIRST"/>
                </blocked_by_zoom_zones></data_main_strategy>)",
             "windows/plain");
    }
    // Drops the tool at the rope's place, also for the strap and the coin and after the rope is
    // gone: the spot need not be the item that the step changes. The wait then covers the step's
    // animation, so the caller sees its result.
    void apply(const char* tool) {
        ASSERT_TRUE(dropTool(tool, "unblock.rope"));
        h.advance(kStepSeconds);
    }
};

TEST_F(UnBlock, StepsUnlockTheChestWhosePuzzleThenTakesOverTheWindow) {
    find({"oil", "key", "coin"});
    chestZones();
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    // The tap reaches the button, but the gem must not be handed out yet.
    ASSERT_TRUE(h.tap("unblock.btn_gem"));
    EXPECT_FALSE(tools()->wasFound("gem")) << "the chest's puzzle waits for the rope and the strap";
    // The coin has number 1 as well, but in the nested puzzle; the outer number 1 is the oil. The
    // refused coin stays usable and is applied further down.
    ASSERT_TRUE(dropTool("coin", "unblock.rope"));
    EXPECT_EQ(message(), kRefusal) << "the coin's turn comes after the steps";

    apply("oil");
    EXPECT_FALSE(h.isShown("room.room_rope"));
    EXPECT_TRUE(h.isShown("room.room_rope_cut"));
    apply("key");
    // The last outer step sets this flag, while the coin sets chest_loot: each stage is recorded
    // under its own key.
    EXPECT_TRUE(flag("chest_zone"));
    EXPECT_TRUE(h.isShown("unblock.strap_off"));
    apply("coin");
    EXPECT_TRUE(flag("chest_loot"));
    ASSERT_TRUE(h.tap("unblock.btn_gem"));
    EXPECT_TRUE(tools()->wasFound("gem"));
    EXPECT_TRUE(h.isShown("room.room_treasure"));
    ASSERT_TRUE(h.tap("unblock.close"));
    h.advance(0.5f);
    ASSERT_TRUE(h.tap("room.zone_waiting"));
    EXPECT_TRUE(h.isShown("pan.plain")) << "the zone that waited for the chest opens";
}

// The zone counts as solved once all its steps are done, not at the first: a zone waiting for it stays
// blocked in between, and says so.
TEST_F(UnBlock, FirstOfTwoStepsDoesNotSolveTheZone) {
    find({"oil", "key"});
    chestZones();
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    apply("oil");
    EXPECT_FALSE(flag("chest_zone"));
    ASSERT_TRUE(h.tap("unblock.close"));
    h.advance(0.5f);
    ASSERT_TRUE(h.tap("room.zone_waiting"));
    EXPECT_EQ(message(), "CHEST_FIRST");
    EXPECT_EQ(h.find("plain"), nullptr);
    // The oil's step lists nodes of the room too, so the cut rope must show although the zone is
    // unsolved. The treasure belongs to the nested puzzle and must stay hidden.
    revisit();
    EXPECT_TRUE(h.isShown("room.room_rope_cut")) << "the done step keeps its look in the room";
    EXPECT_FALSE(h.isShown("room.room_treasure"));
}

TEST_F(UnBlock, WrongToolIsRefused) {
    find({"oil", "key"});
    chestZones();
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    // The key does belong to this puzzle, but as step 2, and the oil's step comes before it.
    ASSERT_TRUE(dropTool("key", "unblock.rope"));
    EXPECT_EQ(message(), kRefusal);
    EXPECT_FALSE(flag("strap_open"));
    EXPECT_NE(pictureOf("key"), nullptr);
    h.advance(kStepSeconds);
    EXPECT_TRUE(h.isShown("unblock.rope"));
}

TEST_F(UnBlock, ComingBackAfterTheStepsReopensOnTheChestsOwnPuzzle) {
    find({"oil", "key", "coin"});
    chestZones();
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    apply("oil");
    ASSERT_TRUE(h.tap("unblock.close"));
    revisit();
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    EXPECT_TRUE(h.isShown("unblock.rope_cut"));
    EXPECT_TRUE(h.isShown("unblock.strap"));
    apply("key");
    ASSERT_TRUE(h.tap("unblock.close"));

    // The visits fall between the two stages: the outer steps are done and the coin is not.
    // Opening and closing the window must not move that state, so the coin still works below.
    for (int visit = 0; visit < 2; ++visit) {
        revisit();
        h.advance(0.5f);
        ASSERT_TRUE(h.tap("room.zone_unblock"));
        EXPECT_TRUE(h.isShown("unblock.strap_off")) << visit;
        ASSERT_TRUE(h.tap("unblock.close"));
    }
    h.advance(0.5f);
    ASSERT_TRUE(h.tap("room.zone_unblock"));
    apply("coin");
    ASSERT_TRUE(h.tap("unblock.btn_gem")) << "the chest's puzzle goes on in the reopened window";
    EXPECT_TRUE(tools()->wasFound("gem"));
    ASSERT_TRUE(h.tap("unblock.close"));
    revisit();
    EXPECT_TRUE(h.isShown("room.room_treasure")) << "the chest's own progress shows at every visit";
}

}  // namespace
