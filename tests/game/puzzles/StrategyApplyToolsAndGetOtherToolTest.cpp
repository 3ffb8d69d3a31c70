/*
 * Plays a close-up puzzle in which dragged tools complete numbered steps and buttons then hand out
 * new tools, and checks the loader that reads those steps. The fixture builds the zone from XML,
 * reports tools as found and opens the close-up with a tap; drops and taps then drive it. Results
 * are read from the save flags, the tool service and the nodes shown in the window and the room. A
 * zone must be made before it can be tapped, and a tool found before it can be dragged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Log.h"
#include "puzzles/apply_tools_and_get_other_tool/FieldInitializerStrategyApplyToolsAndGetOtherTool.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "game/puzzles/RoomTestSupport.h"
#include "windows/CacheWindow.h"

namespace {

// Three steps written out of order: hammer (1), key (2), oil (3). The hammer's step changes the window and
// the room; the buttons hand out the gem and the coin; taking a tool opens the room's treasure.
const char* const kThreeSteps = R"(
<data_main_strategy tool_id_for_find="gem" tool_node_name="btn_gem">
  <tools><item tool_id="coin" node="btn_coin"/></tools>
  <closed_after_pass_strategy><item path="room_door"/></closed_after_pass_strategy>
  <open_after_pass_strategy><item path="room_treasure"/></open_after_pass_strategy>
  <dependency number="3" tool_id="oil" dep_id="box_oiled" animation="anim/step" sound="sounds/squeak.wav">
    <closed_itemafter_action><item path="rust"/></closed_itemafter_action>
    <visible_now_item><item path="clean"/></visible_now_item>
  </dependency>
  <dependency number="1" tool_id="hammer" dep_id="box_hit" animation="anim/step">
    <closed_itemafter_action><item path="lid"/><item path="room_lid"/></closed_itemafter_action>
    <visible_now_item><item path="lid_open"/><item path="room_open"/></visible_now_item>
  </dependency>
  <dependency number="2" tool_id="key" dep_id="box_unlocked" animation="anim/step">
    <closed_itemafter_action><item path="bolt"/></closed_itemafter_action>
    <visible_now_item><item path="bolt_out"/></visible_now_item>
  </dependency>
</data_main_strategy>)";

// The extra tenth carries advance past the animation's end, so the node changes that wait for it
// have been made when a test looks.
constexpr float kStepAnimationSeconds = 0.6f;  // anim/step lasts half a second

class ToolPuzzle : public puzzle_test::RoomTest {
protected:
    // The id box_zone is also the save flag that marks the zone solved, which the visit tests set
    // by hand beforehand.
    std::shared_ptr<ZoomZone> boxZone(const std::string& xml = kThreeSteps) {
        return makeZone("zone_box", "box_zone", "apply_tools_and_get_other_tool", xml, "windows/box");
    }
    // Goes through the tool service because the bar listens to it; without the tool's picture in
    // the bar, dropTool fails.
    void find(std::initializer_list<const char*> ids) {
        for (const char* id : ids) tools()->onFound(id);
    }
    // An ASSERT in a helper returns from the helper alone, so after a failed opening the test
    // itself still runs on.
    void openBox() {
        ASSERT_TRUE(h.tap("room.zone_box"));
        ASSERT_TRUE(h.isShown("pan.box"));
    }
    // Which of the pairs (pending node, done node) show each step as done.
    void expectDone(std::initializer_list<std::pair<const char*, const char*>> pairs, bool done) {
        // Both halves of a pair are checked, so showing the new node while leaving the old one up
        // fails. With done false, box.lid must be shown and box.lid_open hidden.
        for (const auto& [pendingNode, doneNode] : pairs) {
            EXPECT_EQ(h.isShown(pendingNode), !done) << pendingNode;
            EXPECT_EQ(h.isShown(doneNode), done) << doneNode;
        }
    }
};

TEST_F(ToolPuzzle, StepsTakeTheirToolsInNumberOrderThenTheButtonsHandOutTools) {
    find({"hammer", "key", "oil"});
    boxZone();
    openBox();
    expectDone({{"box.lid", "box.lid_open"}, {"box.bolt", "box.bolt_out"}, {"box.rust", "box.clean"}}, false);
    ASSERT_TRUE(h.tap("box.btn_gem"));
    EXPECT_FALSE(tools()->wasFound("gem")) << "the buttons wait for every step";

    // The flag is saved at the drop and the nodes change when the animation ends, so the step
    // counts even while the window still looks unchanged.
    ASSERT_TRUE(dropTool("hammer", "box.lid"));
    EXPECT_TRUE(flag("box_hit"));
    EXPECT_EQ(pictureOf("hammer"), nullptr) << "the tool is used up";
    EXPECT_TRUE(h.isShown("box.lid")) << "the window changes when the animation ends";
    h.advance(kStepAnimationSeconds);
    // One step's item paths reach both layouts: lid lies in the window and room_lid in the room,
    // though the same list names them.
    expectDone({{"box.lid", "box.lid_open"}, {"room.room_lid", "room.room_open"}}, true);
    expectDone({{"box.bolt", "box.bolt_out"}}, false);

    ASSERT_TRUE(dropTool("key", "box.bolt"));
    h.advance(kStepAnimationSeconds);
    ASSERT_TRUE(dropTool("oil", "box.rust"));
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sounds/squeak.wav"), 1u);
    h.advance(kStepAnimationSeconds);
    expectDone({{"box.bolt", "box.bolt_out"}, {"box.rust", "box.clean"}}, true);

    ASSERT_TRUE(h.tap("box.btn_gem"));
    EXPECT_TRUE(tools()->wasFound("gem")) << "the buttons react without reopening the window";
    EXPECT_TRUE(flag("gem"));
    EXPECT_FALSE(h.isShown("box.btn_gem"));
    // Taking the gem is enough to change the room, while the coin still waits in the window.
    expectDone({{"room.room_door", "room.room_treasure"}}, true);
    ASSERT_TRUE(h.tap("box.btn_coin"));
    EXPECT_TRUE(tools()->wasFound("coin"));
}

// The key belongs to step 2 while step 1 is pending, so dropping it on its own bolt is still
// refused.
TEST_F(ToolPuzzle, WrongToolShowsTheRefusalAndChangesNothing) {
    find({"hammer", "key"});
    boxZone();
    openBox();
    ASSERT_TRUE(dropTool("key", "box.bolt"));
    EXPECT_TRUE(h.isShown("screen.frame_rame"));
    EXPECT_EQ(h.textOf("frame_rame.txt"), "NO THAT IS NOT APPROPRIATE");
    EXPECT_FALSE(flag("box_unlocked"));
    EXPECT_TRUE(tools()->canApply("key"));
    EXPECT_NE(pictureOf("key"), nullptr) << "the tool springs back to the bar";
    h.advance(kStepAnimationSeconds);
    expectDone({{"box.lid", "box.lid_open"}, {"box.bolt", "box.bolt_out"}}, false);
}

TEST_F(ToolPuzzle, ReopeningAfterTwoOfThreeStepsAcceptsOnlyTheThird) {
    setFlag("box_hit");
    setFlag("box_unlocked");
    find({"key", "oil"});
    boxZone();
    expectDone({{"room.room_lid", "room.room_open"}}, true);  // the visit shows the room as the flags say
    openBox();
    expectDone({{"box.lid", "box.lid_open"}, {"box.bolt", "box.bolt_out"}}, true);
    expectDone({{"box.rust", "box.clean"}}, false);

    // The bolt is hidden by now but still serves as a target, because dropTool needs the node to
    // exist, not to be shown.
    ASSERT_TRUE(dropTool("key", "box.bolt"));
    EXPECT_TRUE(tools()->canApply("key")) << "a done step's tool is refused";
    ASSERT_TRUE(dropTool("oil", "box.rust"));
    EXPECT_TRUE(flag("box_oiled"));
}

TEST_F(ToolPuzzle, ClosedWindowNoLongerTakesTools) {
    find({"hammer"});
    boxZone();
    openBox();
    ASSERT_TRUE(h.tap("box.close"));
    // With the close-up closed, the drop aims at a node of the room. The hammer would fit step 1,
    // so the order of steps is not what refuses it.
    ASSERT_TRUE(dropTool("hammer", "room.room_lid"));
    EXPECT_FALSE(flag("box_hit"));
    EXPECT_TRUE(tools()->canApply("hammer"));
}

TEST_F(ToolPuzzle, WithoutStepsTakenToolsStayHiddenAndTheOthersStayAvailable) {
    boxZone(R"(<data_main_strategy tool_id_for_find="gem" tool_node_name="btn_gem">
                 <tools><item tool_id="coin" node="btn_coin"/></tools></data_main_strategy>)");
    openBox();
    ASSERT_TRUE(h.tap("box.btn_gem"));
    EXPECT_TRUE(tools()->wasFound("gem"));
    ASSERT_TRUE(h.tap("box.close"));

    openBox();
    EXPECT_FALSE(h.isShown("box.btn_gem"));
    ASSERT_TRUE(h.isShown("box.btn_coin"));
    EXPECT_EQ(h.textOf("box.btn_coin"), "") << "the buttons' titles are cleared";
    ASSERT_TRUE(h.tap("box.btn_coin"));
    EXPECT_TRUE(tools()->wasFound("coin"));
}

// Both entries name btn_gem, so one button stands for two tools; the one from the tools list wins
// over the one from the element's own attributes.
TEST_F(ToolPuzzle, PathGivenTwiceHandsOutTheToolOfTheToolsEntry) {
    boxZone(R"(<data_main_strategy tool_id_for_find="gem" tool_node_name="btn_gem">
                 <tools><item tool_id="coin" node="btn_gem"/></tools></data_main_strategy>)");
    openBox();
    ASSERT_TRUE(h.tap("box.btn_gem"));
    EXPECT_TRUE(tools()->wasFound("coin"));
    EXPECT_FALSE(tools()->wasFound("gem"));
}

// The solved flag and a taken tool together switch the door and treasure. No step flag is set, so
// room_lid keeps its pending look: the two states are restored separately.
TEST_F(ToolPuzzle, VisitOfASolvedZoneShowsThePassedRoom) {
    setFlag("box_zone");
    setFlag("coin");  // one of its tools taken
    boxZone();
    expectDone({{"room.room_door", "room.room_treasure"}}, true);
    expectDone({{"room.room_lid", "room.room_open"}}, false);  // pending steps keep the room's layout
}

// Differs from the test above by the missing coin flag alone: a solved zone does not show the
// treasure until one of its tools has been taken.
TEST_F(ToolPuzzle, VisitOfASolvedZoneWhoseToolWaitsKeepsTheRoomAsItWas) {
    setFlag("box_zone");
    boxZone();
    expectDone({{"room.room_door", "room.room_treasure"}}, false);
}

// Reading starts at the first dependency element, so other is passed over while step, which comes
// after it, counts. The numbers 3, -1 and many, taken as 0, sort to a, b, c; the entry numbered 2
// has no dep_id and is dropped.
TEST(LoaderDependenciesHelper, ReadsEveryStepAndSortsThemByNumber) {
    std::vector<std::string> logged;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    puzzle_test::Element element(R"(
      <data tool_id_for_find="gem">
        <other/>
        <dependency number="3" tool_id="oil" dep_id="c" animation="anim/c" sound="s.wav">
          <closed_itemafter_action><note/><item path="rust"/><item path=""/><item path="dirt"/></closed_itemafter_action>
          <visible_now_item><item path="clean"/></visible_now_item>
        </dependency>
        <step number="-1" tool_id="hammer" dep_id="a" animation="anim/a"/>
        <dependency number="many" tool_id="key" dep_id="b" animation="anim/b"/>
        <dependency number="2" tool_id="rope" animation="anim/d"/>
      </data>)");
    auto steps = LoaderDependenciesHelper::getDependenciesFromNode(element.root());
    // Put back before the first ASSERT, since a failing one returns at once and would leave the
    // sink referring to the dead local logged.
    engine::setLogSink(previous);

    ASSERT_EQ(steps.size(), 3u) << "the step without dep_id is left out";
    EXPECT_EQ(steps[0]->depId, "a") << "a later sibling of another name is a step too";
    EXPECT_EQ(steps[0]->number, -1);
    EXPECT_EQ(steps[1]->depId, "b");
    EXPECT_EQ(steps[1]->number, 0) << "a number that is not one counts as 0";
    EXPECT_EQ(steps[2]->depId, "c");
    EXPECT_EQ(steps[2]->toolId, "oil");
    EXPECT_EQ(steps[2]->animation, "anim/c");
    EXPECT_EQ(steps[2]->sound, "s.wav");
    EXPECT_EQ(steps[1]->sound, "");
    EXPECT_EQ(steps[2]->closedItemsAfterAction, (std::vector<std::string>{"rust", "dirt"}));
    EXPECT_EQ(steps[2]->visibleNowItems, std::vector<std::string>{"clean"});
    EXPECT_NE(std::find(logged.begin(), logged.end(), "depid is  c"), logged.end());

    puzzle_test::Element none(R"(<data><step number="1" tool_id="x" dep_id="y" animation="z"/></data>)");
    // A step element counts after a dependency but cannot start the list, so the result is empty,
    // as it is for a null element.
    EXPECT_TRUE(LoaderDependenciesHelper::getDependenciesFromNode(none.root()).empty());
    EXPECT_TRUE(LoaderDependenciesHelper::getDependenciesFromNode(nullptr).empty());
}

}  // namespace
