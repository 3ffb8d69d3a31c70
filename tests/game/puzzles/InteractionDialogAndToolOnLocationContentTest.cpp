// What the content checker and the location reader say about the parameters of the interaction,
// click-and-open, dialog and tool-on-room zones: every content error names the file and the line, and a node
// path names a node of the layout it is resolved in (the zone's window or the room).
#include <gtest/gtest.h>

#include "data/ContentCheck.h"
#include "engine/assets/FileUtils.h"
#include "game/data/MemoryPack.h"

namespace {

// Turns the errors into their printed lines and keeps their order, which the exact comparison
// below depends on.
std::vector<std::string> describe(const std::vector<engine::ContentError>& errors) {
    std::vector<std::string> lines;
    for (const engine::ContentError& error : errors) lines.push_back(error.toString());
    return lines;
}

TEST(InteractionDialogAndToolOnLocationContent, NodePathsAreCheckedInTheLayoutTheyAreResolvedIn) {
    const std::string file = "data/xmls/locations/nursery.xml";
    // The path is joined by the compiler, which works only while the macro is a plain string
    // literal.
    EXPECT_EQ(describe(checkContentPack(DREAD_FIXTURES_DIR "/p13_check")),
              (std::vector<std::string>{
                  file + ":9: node \"window_shut\" is not in layout \"rooms/nursery\"",
                  file + ":14: node \"btn_key\" is not in layout \"zones/box\"",
                  file + ":24: node \"scroll_opt_2\" is not in layout \"zones/dialog\"",
                  file + ":24: node \"btn_opt_2\" is not in layout \"zones/dialog\"",
                  file + ":38: node \"ghost\" is not in layout \"rooms/nursery\"",
                  file + ":47: node \"scroll_sad\" is not in layout \"zones/dialog\"",
              }))
        << "the fake id of the doll's puzzle is a zone the scenario may name";
}

// One zone per case, on line 4 of the location file; the error's line and the start of its message.
struct MalformedZone {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    const char* type;
    const char* parameters;  // the zone's data_main_strategy element, starting on line 5
    // Each newline inside the parameters moves the count on by one from 5. In the unknown dialog
    // type case the bad state follows the second newline, hence 7.
    int line;
    // Only the beginning is compared, so a case may leave out the end of a long message.
    const char* message;
};

// Adds nothing of its own; it gives TEST_P and the instantiation below a common name to meet
// under.
class MalformedZoneParameters : public ::testing::TestWithParam<MalformedZone> {};

// Sends the same broken location down two paths, the reader of the game data and the content
// checker, and requires both to give the same first error.
TEST_P(MalformedZoneParameters, AreAContentErrorOfTheLocationFileAtTheirLine) {
    const MalformedZone& c = GetParam();
    const std::string location =
        std::string("<room path=\"rooms/a\" fon_music=\"\">\n  <ho_items/>\n  <scenario>\n") +
        "    <zoom_zones><item node_name=\"z\" path=\"w\" id=\"z\" strategy=\"" + c.type +
        "\" strategyWhenPassed=\"simple_open\">\n" + c.parameters +
        "\n    </item></zoom_zones>\n  </scenario>\n</room>\n";
    DataGame data = readPackWith("loc/a.xml", location);
    // Exactly one error is required, so a malformed zone must not set off follow-up errors. It is
    // an ASSERT because taking the front of an empty list is undefined.
    ASSERT_EQ(data.contentErrors().size(), 1u) << location;
    const engine::ContentError& error = data.contentErrors().front();
    EXPECT_EQ(error.file, "loc/a.xml");
    EXPECT_EQ(error.line, c.line);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the expected text.
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;

    // The second path starts from the minimal pack with the same location put in under the same
    // name, so the two printed errors can be equal to the letter.
    std::map<std::string, std::string> files = minimalPack();
    files["loc/a.xml"] = location;
    const std::vector<engine::ContentError> checked =
        checkContentPack(ContentSource::fromMemory(std::move(files)));
    // Unlike the reader, the checker may report more than one error here; just the first is
    // compared, and it has to exist before it is taken.
    ASSERT_FALSE(checked.empty());
    EXPECT_EQ(checked.front().toString(), error.toString()) << "dread check reports it first";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedZoneParameters,
    ::testing::Values(
        MalformedZone{
            "DialogStateOfUnknownType", "dialog_and_get_tools",
            "<data_main_strategy source_state=\"s\"><states>\n<state type=\"multi_select\"><desc id=\"s\" "
            "path_to_main_text_node=\"l\" main_text=\"T\"/></state>\n<state type=\"multi_choice\"><desc "
            "id=\"t\"/></state></states></data_main_strategy>",
            7, "zone z: dialog state type \"multi_choice\" is neither \"multi_select\" nor \"tool_award\""},
        MalformedZone{"DialogStateWithoutDesc", "dialog_and_get_tools",
                      "<data_main_strategy source_state=\"s\"><states>\n<state type=\"tool_award\"/>"
                      "</states></data_main_strategy>",
                      6, "zone z: dialog state has no <desc>"},
        MalformedZone{"DialogWithoutStates", "dialog_and_get_tools",
                      "<data_main_strategy source_state=\"s\"/>", 5,
                      "zone z: dialog_and_get_tools has no <states>"},
        MalformedZone{"OptionWithoutItsNextState", "dialog_and_get_tools",
                      "<data_main_strategy source_state=\"s\"><states><state type=\"multi_select\">\n"
                      "<desc id=\"s\" path_to_main_text_node=\"l\" main_text=\"T\"><options>\n"
                      "<option node_name=\"o\" text=\"T\" path_to_btn=\"b\"/></options></desc>"
                      "</state></states></data_main_strategy>",
                      7, "<option> is missing the attribute \"next_state_id\""},
        MalformedZone{
            "AwardWithoutItsTool", "dialog_and_get_tools",
            "<data_main_strategy source_state=\"s\"><states><state type=\"tool_award\">\n"
            "<desc id=\"s\" path_to_main_text_node=\"l\" main_text=\"T\" path_to_tool=\"b\" texture=\"\"/>"
            "</state></states></data_main_strategy>",
            6, "<desc> is missing the attribute \"tool_id\""},
        MalformedZone{"InteractionWithoutAnimation", "interaction", "<data_main_strategy sound=\"\"/>", 5,
                      "<data_main_strategy> is missing the attribute \"animation\""},
        MalformedZone{"ClickAndOpenWithoutItsButton", "click_and_open_node",
                      "<data_main_strategy text=\"T\" path=\"m\" path_anim=\"a\"/>", 5,
                      "<data_main_strategy> is missing the attribute \"path_btn\""},
        MalformedZone{"ToolOnTheRoomWithoutItsTool", "apply_tool_on_location",
                      "<data_main_strategy animation=\"a\"/>", 5,
                      "<data_main_strategy> is missing the attribute \"tool_id\""},
        MalformedZone{"ToolOnTheRoomWithoutParameters", "apply_tool_on_location", "", 4,
                      "zone z: apply_tool_on_location needs its parameter element"},
        MalformedZone{
            "DialogVariantWithoutItsSecondDialog", "apply_tool_on_location_for_open_dialog",
            "<data_main_strategy fake_id_apply_tool_strategy=\"f\">\n"
            "<strategy_apply_tool><desc tool_id=\"k\" animation=\"a\"/></strategy_apply_tool>\n"
            "<strategy_dialog_if_not_applied><desc source_state=\"s\"><states><state type=\"multi_select\">"
            "<desc id=\"s\" path_to_main_text_node=\"l\" main_text=\"T\"/></state></states></desc>"
            "</strategy_dialog_if_not_applied></data_main_strategy>",
            5, "zone z: <strategy_dialog_if_applied> with its <desc> is missing"}),
    [](const ::testing::TestParamInfo<MalformedZone>& info) { return std::string(info.param.name); });

}  // namespace
