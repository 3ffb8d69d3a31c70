/*
 * Checks a puzzle whose note carries a generated five-digit code and slides into view once two
 * tools have been used in order. The code is stored as soon as the zone is built, before the
 * close-up is opened, and the text in the window is compared with that stored value. The note's
 * position tells the progress: it stays at its start while a step is pending and reaches its end
 * point after the last one.
 */
#include <gtest/gtest.h>

#include "game/puzzles/ToolVariantsTestSupport.h"

namespace {

// Oil loosens the cover, the hammer knocks it off; then the note slides to (640, 300).
const char* const kNote = R"(
<data_main_strategy container_for_text="note" endposx="640" endposy="300" generatetextkey="pantry_code">
  <dependency number="1" tool_id="oil" dep_id="cover_oiled" animation="anim/step"/>
  <dependency number="2" tool_id="hammer" dep_id="cover_off" animation="anim/step">
    <closed_itemafter_action><item path="cover"/></closed_itemafter_action>
    <visible_now_item><item path="cover_off"/></visible_now_item>
  </dependency>
</data_main_strategy>)";

const engine::Vec2 kNoteStart{100.f, 100.f};
// Repeats endposx and endposy from kNote; change them together.
const engine::Vec2 kNoteEnd{640.f, 300.f};

class GeneratedNote : public puzzle_test::VariantRoom {
protected:
    void noteZone() { zone("zone_note", "note_zone", "apply_tool_generatetext_move", kNote, "windows/note"); }
    std::string storedCode() const {
        return ServiceProvider::getInstance().getDbService()->getStringByKey("pantry_code");
    }
    // Gives (-1, -1) while the note cannot be found. That equals neither kNoteStart nor kNoteEnd,
    // so a missing note fails the comparison instead of being dereferenced.
    engine::Vec2 notePosition() const {
        engine::Node* note = h.find("note_window.note");
        return note ? note->getPosition() : engine::Vec2{-1.f, -1.f};
    }
};

TEST_F(GeneratedNote, CodeIsDrawnAtTheFirstVisitAndKeptAcrossVisits) {
    noteZone();
    EXPECT_TRUE(flag("pantry_code_generated")) << "drawn before the puzzle is solved";
    const std::string code = storedCode();
    // The length is asserted first because std::stoi throws on text without a number, such as an
    // empty string. Length and range together rule out a leading zero: "01234" has five characters
    // but reads as 1234, below 10000.
    ASSERT_EQ(code.size(), 5u);
    const int value = std::stoi(code);
    EXPECT_GE(value, 10000);
    EXPECT_LE(value, 99999);

    for (int visit = 0; visit < 2; ++visit) {
        revisit();
        EXPECT_EQ(storedCode(), code) << "visit " << visit;
    }
    ASSERT_TRUE(h.tap("room.zone_note"));
    EXPECT_EQ(h.textOf("note_window.note.txt"), code);
}

TEST_F(GeneratedNote, StepsUncoverTheNoteWhichMovesIntoView) {
    find({"oil", "hammer"});
    noteZone();
    ASSERT_TRUE(h.tap("room.zone_note"));
    EXPECT_EQ(notePosition(), kNoteStart);
    ASSERT_TRUE(dropTool("oil", "note_window.cover"));
    h.advance(kStepSeconds);
    EXPECT_EQ(notePosition(), kNoteStart) << "one step is still pending";
    ASSERT_TRUE(dropTool("hammer", "note_window.cover"));
    h.advance(kStepSeconds);
    EXPECT_EQ(notePosition(), kNoteEnd);
    EXPECT_FALSE(h.isShown("note_window.cover"));
    EXPECT_TRUE(h.isShown("note_window.cover_off"));

    ASSERT_TRUE(h.tap("note_window.close"));
    h.advance(0.5f);
    ASSERT_TRUE(h.tap("room.zone_note"));
    EXPECT_EQ(notePosition(), kNoteEnd) << "a solved note opens where it ended";
    EXPECT_EQ(h.textOf("note_window.note.txt"), storedCode());
}

// The hammer is a right tool at the wrong time: it has number 2, and the oil's step 1 is still
// open.
TEST_F(GeneratedNote, WrongToolLeavesTheNoteCovered) {
    find({"oil", "hammer"});
    noteZone();
    ASSERT_TRUE(h.tap("room.zone_note"));
    ASSERT_TRUE(dropTool("hammer", "note_window.cover"));
    EXPECT_EQ(message(), kRefusal);
    EXPECT_FALSE(flag("cover_off"));
    h.advance(kStepSeconds);
    EXPECT_TRUE(h.isShown("note_window.cover"));
    EXPECT_EQ(notePosition(), kNoteStart);
}

// The oil is not dropped again after the revisit, so the hammer is accepted only if the first step
// was remembered.
TEST_F(GeneratedNote, ComingBackMidPuzzleWaitsForTheSecondStep) {
    find({"oil", "hammer"});
    noteZone();
    ASSERT_TRUE(h.tap("room.zone_note"));
    ASSERT_TRUE(dropTool("oil", "note_window.cover"));
    h.advance(kStepSeconds);
    revisit();
    ASSERT_TRUE(h.tap("room.zone_note"));
    EXPECT_EQ(notePosition(), kNoteStart);
    ASSERT_TRUE(dropTool("hammer", "note_window.cover"));
    h.advance(kStepSeconds);
    EXPECT_EQ(notePosition(), kNoteEnd);
}

// A half-written state: the flag says that a code was drawn, but none is stored. The flag alone
// must not be enough to skip the drawing.
TEST_F(GeneratedNote, AFlagWithoutItsCodeDrawsAgainRatherThanShowABlankNote) {
    setFlag("pantry_code_generated");
    noteZone();
    EXPECT_EQ(storedCode().size(), 5u);
}

}  // namespace
