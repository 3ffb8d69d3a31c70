// What `dread check` says about the keypads, the digit-wheel lock and the password close-ups: the
// p12b_codes pack is clean, and each broken copy of it (one file changed) is reported at the line of the
// element at fault, with what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/ContentCheck.h"
#include "support/helpers/TempDir.h"

namespace {

const std::string kPack = std::string(DREAD_FIXTURES_DIR) + "/p12b_codes";
// Paths are relative to the pack's root: each one picks the file to change inside a copy and also
// opens the expected report, so it must be spelled just as the checker prints it.
const std::string kStudy = "data/xmls/locations/zero.xml";
const std::string kArchive = "data/xmls/locations/seven.xml";
// Errors stand at the line of the element's name.
const std::string kPortrait = "<data_main_strategy key_in_db=\"lock_code\"";

// Flattens each error to its printed form, so a test compares file, line and message as one
// string; a clean pack gives an empty list.
std::vector<std::string> check(const std::string& dir) {
    std::vector<std::string> lines;
    for (const engine::ContentError& error : checkContentPack(dir)) lines.push_back(error.toString());
    return lines;
}

// The line (1-based) of the first line of the file holding text.
int lineOf(const std::string& content, const std::string& text) {
    // Counts the newlines before the match and adds one, so text on the first line gives 1 and
    // text after two newlines gives 3. Absent text gives 0, which is no real line number.
    const size_t at = content.find(text);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(content.begin(), content.begin() + static_cast<long>(at), '\n'));
}

// Comparing with an empty list, not just asking whether it is empty, makes a failure print the
// reports themselves.
TEST(CodePuzzlesContent, TheFixturePackIsClean) {
    EXPECT_EQ(check(kPack), std::vector<std::string>{});
}

// One edit to one file of the pack. Both searches, for the text to replace and for the line to
// expect, take the first match, so each text must be long enough to hit the intended element
// first.
struct Breakage {
    const char* what;
    std::string file;
    std::string from;  // the first occurrence is replaced
    std::string to;
    std::string lineOfText;  // the report stands at the line holding this text, after the change
    std::string message;
};

TEST(CodePuzzlesContent, EachFaultIsReportedAtItsLine) {
    // The texts must match the fixture character for character, down to the line breaks and
    // indentation of the un-block row. The four-digit row also carries a fixed line, 21, where the
    // study stores the code: with bounds 100 to 999 gone the code has 4 digits against the lock's
    // 3. Moving that element in the fixture means changing the number here.
    const Breakage cases[] = {
        {"keypad without its code key", kArchive, "text_like_generated_text_key=\"hatch_code\" ", "",
         "<data_main_strategy sound_touch=\"sound/beep.wav\"",
         "<data_main_strategy> is missing the attribute \"text_like_generated_text_key\""},
        {"keypad with an empty code key", kArchive, "text_like_generated_text_key=\"lock_code\"",
         "text_like_generated_text_key=\"\"", "text_like_generated_text_key=\"\"",
         "\"text_like_generated_text_key\" is empty: the keypad needs the save key of its code"},
        {"keypad on a code nothing stores", kArchive, "text_like_generated_text_key=\"hatch_code\"",
         "text_like_generated_text_key=\"hatch_cod\"", "hatch_cod\"",
         "no puzzle stores a code under \"hatch_cod\": it could never be entered"},
        {"lock on a four-digit password", kStudy, "min=\"100\" max=\"999\"/>", "/>", "key=\"lock_code\" next",
         "the code under \"lock_code\" has 4 digits (stored by " + kStudy +
             ":21), but the player enters 3 here: it could never be entered"},
        {"keypad hiding a room node the room lacks", kArchive, "hide_if_passed path=\"hatch_lid\"",
         "hide_if_passed path=\"hatch_lit\"", "hatch_lit", "node \"hatch_lit\" is not in layout \"rooms/seven\""},
        {"password whose action node the close-up lacks", kStudy, "node_action=\"frame\"", "node_action=\"fram\"",
         kPortrait, "node \"fram\" is not in layout \"windows/portrait\""},
        {"un-block keypad without the puzzle it unblocks", kArchive,
         "<blocked_strategy id=\"cabinet_shelf\" type=\"apply_tools_and_get_other_tool\">\n"
         "                        <desc tool_id_for_find=\"crowbar\" tool_node_name=\"shelf.btn_crowbar\"/>\n"
         "                    </blocked_strategy>",
         "<locked_strategy id=\"cabinet_shelf\" type=\"apply_tools_and_get_other_tool\">\n"
         "                        <desc tool_id_for_find=\"crowbar\" tool_node_name=\"shelf.btn_crowbar\"/>\n"
         "                    </locked_strategy>",
         "<data_main_strategy text_like_generated_text_key=\"lock_code\"",
         "the keypad needs a \"blocked_strategy\" child: the puzzle its code unblocks"},
        {"password bounds the wrong way round", kStudy, "min=\"100\" max=\"999\"", "min=\"999\" max=\"100\"",
         kPortrait, "\"min\" (999) is above \"max\" (100)"},
        {"password bound that is no number", kStudy, "max=\"999\"", "max=\"lots\"", kPortrait,
         "\"max\" must be a whole number from 0 up, not \"lots\""},
        {"lock leading nowhere", kStudy, "next_location_id=\"seven\"", "next_location_id=\"\"",
         "next_location_id=\"\"", "\"next_location_id\" is empty: the lock must lead somewhere"},
    };
    for (const Breakage& c : cases) {
        // A fresh copy for each case keeps the faults apart; with a shared one, the second case
        // would also carry the first one's change.
        test_support::TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        std::filesystem::copy(kPack, dir.path(), std::filesystem::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(dir.file(c.file)).rdbuf();
        std::string content = text.str();
        const size_t at = content.find(c.from);
        // Stops the test when the fixture no longer holds the text; otherwise an unchanged copy
        // would be checked and the failure would seem to be the checker's.
        ASSERT_NE(at, std::string::npos) << c.what;
        content.replace(at, c.from.size(), c.to);
        // The temporary stream is flushed and closed at the end of this statement, so the checker
        // below reads the complete new text.
        std::ofstream(dir.file(c.file), std::ios::trunc) << content;

        // The line is looked up in the changed content, since some searched texts, such as the
        // emptied attribute, exist only after the replacement.
        const std::string expected = c.file + ":" + std::to_string(lineOf(content, c.lineOfText)) + ": " + c.message;
        const std::vector<std::string> lines = check(dir.path().string());
        // Looks for the expected report among all of them, so further reports caused by the same
        // change are tolerated. EXPECT lets the remaining cases run after a mismatch.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << c.what << ": expected " << expected << "\ngot:\n"
            << ::testing::PrintToString(lines);
    }
}

}  // namespace
