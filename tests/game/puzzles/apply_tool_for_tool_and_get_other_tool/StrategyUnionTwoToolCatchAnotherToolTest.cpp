/*
 * Plays the union puzzle from the player's side: the stick held in the bar opens a close-up, the
 * hook dropped there brings up a button for the pole, and getting the pole spends the stick. The
 * tests go from openFromTheBar() through dropTool() to either a tap on the button or a close of
 * the window, and check that both ways hand the pole out. A refused tool and a visit broken off
 * early are covered too.
 */
#include <gtest/gtest.h>

#include "game/puzzles/ToolVariantsTestSupport.h"

namespace {

// Tapping the stick in the bar opens the close-up; the hook fixed to it makes a pole, which uses the
// stick up.
const char* const kUnion = R"(
<data_main_strategy tool_id_for_find="pole" tool_node_name="btn_pole" tool_id_on_zoom_zone="stick">
  <dependency number="1" tool_id="hook" dep_id="hook_on_stick" animation="anim/step">
    <closed_itemafter_action><item path="stick_alone"/></closed_itemafter_action>
    <visible_now_item><item path="hook_on"/></visible_now_item>
  </dependency>
</data_main_strategy>)";

class UnionTools : public puzzle_test::VariantRoom {
protected:
    void unionZone() {
        zone("zone_union", "union_zone", "apply_tool_for_tool_and_get_other_tool", kUnion, "windows/union");
    }
    // The stick must be held and the zone built before this call. An ASSERT returns only from the
    // function it stands in, so a failure here is recorded but the calling test runs on.
    void openFromTheBar() {
        engine::Node* stick = pictureOf("stick");
        ASSERT_NE(stick, nullptr);
        h.tapAt(engine::testing::Harness::centerOf(stick));
        h.step();
        ASSERT_TRUE(h.isShown("pan.union")) << "a tap on the stick in the bar opens its close-up";
    }
    int heldCount(const char* id) const { return pictureOf(id) ? 1 : 0; }
};

TEST_F(UnionTools, HookOnTheStickMakesThePoleAndUsesTheStickUp) {
    find({"stick", "hook"});
    unionZone();
    openFromTheBar();
    EXPECT_FALSE(h.isShown("union.btn_pole"));
    ASSERT_TRUE(dropTool("hook", "union.stick_alone"));
    // The hook leaves the bar at the drop, before the clock has moved through the step's
    // animation.
    EXPECT_EQ(pictureOf("hook"), nullptr);
    h.advance(kStepSeconds);
    EXPECT_FALSE(h.isShown("union.hook_on")) << "the parts give way to the new tool";
    ASSERT_TRUE(h.isShown("union.btn_pole"));
    ASSERT_TRUE(h.tap("union.btn_pole"));
    EXPECT_TRUE(tools()->wasFound("pole"));
    EXPECT_NE(pictureOf("pole"), nullptr);
    EXPECT_EQ(pictureOf("stick"), nullptr) << "the stick went into the pole";
    EXPECT_FALSE(h.isShown("union.btn_pole"));
}

// Closing the solved close-up hands the pole out; closing it again (or every later time) hands out nothing
// more and uses up nothing more.
TEST_F(UnionTools, ClosingTheSolvedWindowHandsThePoleOutOnce) {
    find({"stick", "hook"});
    unionZone();
    openFromTheBar();
    ASSERT_TRUE(dropTool("hook", "union.stick_alone"));
    h.advance(kStepSeconds);
    // The pole's button is left untouched: closing the window alone must collect the pole and
    // spend the stick.
    ASSERT_TRUE(h.tap("union.close"));
    EXPECT_TRUE(tools()->wasFound("pole"));
    EXPECT_FALSE(tools()->canApply("stick"));

    std::vector<std::string> handedOut;
    // Keeps found and used events in the order they arrive. It holds a reference to handedOut, so
    // that vector has to outlive it.
    class Journal : public IListenerToolService {
    public:
        explicit Journal(std::vector<std::string>& out) : out_(out) {}
        void onFoundTool(std::shared_ptr<ToolItem> tool) override { out_.push_back("found " + tool->getID()); }
        void onUseTool(std::shared_ptr<ToolItem> tool) override { out_.push_back("used " + tool->getID()); }

    private:
        std::vector<std::string>& out_;
    };
    auto journal = std::make_shared<Journal>(handedOut);
    // Added only after the first close, so the pole handed out there is not in the list; an empty
    // list at the end means that two more rounds of opening and closing changed nothing.
    tools()->addListener(journal);
    for (int again = 0; again < 2; ++again) {
        h.advance(0.5f);
        ASSERT_TRUE(h.tap("room.zone_union"));
        EXPECT_FALSE(h.isShown("union.btn_pole"));
        ASSERT_TRUE(h.tap("union.close"));
    }
    tools()->removeListener(journal);
    EXPECT_TRUE(handedOut.empty()) << handedOut.size() << " more tool changes";
}

TEST_F(UnionTools, WrongToolIsRefusedAndNoPoleAppears) {
    find({"stick", "hook", "key"});
    unionZone();
    openFromTheBar();
    ASSERT_TRUE(dropTool("key", "union.stick_alone"));
    // The drop itself went through; the refusal shows in this message and in the key still being
    // in the bar.
    EXPECT_EQ(message(), kRefusal);
    EXPECT_NE(pictureOf("key"), nullptr);
    h.advance(kStepSeconds);
    EXPECT_FALSE(h.isShown("union.btn_pole"));
    ASSERT_TRUE(h.tap("union.close"));
    EXPECT_FALSE(tools()->wasFound("pole")) << "closing an unsolved window hands out nothing";
    EXPECT_TRUE(tools()->canApply("stick"));
}

// No step is done when the room is left, so the stick must still be held and must open an
// untouched close-up.
TEST_F(UnionTools, LeavingBeforeTheHookComesBackToTheSameStick) {
    find({"stick", "hook"});
    unionZone();
    openFromTheBar();
    ASSERT_TRUE(h.tap("union.close"));
    revisit();
    openFromTheBar();
    EXPECT_TRUE(h.isShown("union.stick_alone"));
    ASSERT_TRUE(dropTool("hook", "union.stick_alone"));
    h.advance(kStepSeconds);
    ASSERT_TRUE(h.tap("union.btn_pole"));
    EXPECT_TRUE(tools()->wasFound("pole"));
}

}  // namespace
