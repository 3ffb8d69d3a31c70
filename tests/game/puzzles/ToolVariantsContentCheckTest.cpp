// `dread check` on the tool-puzzle variants: each type's content errors found where they stand, and a room
// that uses all five correctly passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ContentCheck.h"
#include "support/helpers/TempDir.h"
#include "game/data/MemoryPack.h"

namespace {

// Room "a" with one zone (line 4 of its file) whose parameters are the case's; the room's layout has the
// nodes "door" and "zone", the close-up's has "btn", "note" and "note.txt".
std::vector<std::string> check(const std::string& type, const std::string& parameters) {
    // The files below are laid over the minimal pack, so each case starts from a pack that is
    // otherwise in order and its findings come from the parameters.
    std::map<std::string, std::string> files = minimalPack();
    // The cases count on hook being declared; pole is left out so that naming it is an error.
    files[DataGame::kToolsFile] = R"(<tools><tool id="hook" image="" open_zoom_zone_on_click=""/></tools>)";
    files["rooms/a.layout"] = R"(<layout><Node name="a"><Button name="zone"/><Node name="door"/></Node></layout>)";
    files["win/w.layout"] =
        R"(<layout><Node name="w"><Button name="btn"/><Node name="note"><Text name="txt"/></Node></Node></layout>)";
    files["anim/step.layout"] = R"(<layout><Node name="s"/><timeline fps="30" duration="3"/></layout>)";
    files["loc/a.xml"] = "<room path=\"rooms/a\" fon_music=\"\">\n  <ho_items/>\n  <scenario><zoom_zones>\n"
                         "    <item node_name=\"zone\" path=\"win/w\" id=\"z\" strategy=\"" + type +
                         "\" strategyWhenPassed=\"simple_open\">\n" + parameters +
                         "\n    </item>\n  </zoom_zones></scenario>\n</room>\n";
    // On disk: node paths are checked in layouts read through the engine, as `dread check` reads a folder.
    test_support::TempDir dir;
    // An output stream does not create missing folders, so each file's parent is made first.
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        // The unnamed stream is destroyed at the end of this statement, which writes the text out
        // and closes the file before the check reads it.
        std::ofstream(dir.file(name)) << text;
    }
    std::vector<std::string> lines;
    for (const engine::ContentError& error : checkContentPack(dir.path().string()))
        lines.push_back(error.toString());
    return lines;
}

// A step with nothing to report: it names the declared tool and the existing animation. Cases nest
// it to show that a strategy with steps passes.
const std::string kStep =
    R"(<dependency number="1" tool_id="hook" dep_id="d" animation="anim/step"/>)";

// parameters is a string rather than a pointer because several cases join literals with kStep.
struct Case {
    const char* type;
    std::string parameters;
    std::string expected;  // empty: no finding
};

TEST(ToolVariantsContentCheck, EachTypesErrorsAreFoundWhereTheyStand) {
    const std::string at5 = "loc/a.xml:5: ";
    // The layout a node name is looked up in depends on the type: catch_tool searches the close-up
    // win/w, while apply_tool_and_open_door searches the layout of the room named by
    // door_in_location_id. For container_for_text the child txt is needed as well, so note passes
    // and btn fails as btn.txt.
    const Case cases[] = {
        {"catch_tool", R"(<data_main_strategy tool_id="hook" node_name="btn"/>)", ""},
        {"catch_tool", R"(<data_main_strategy tool_id="hook"/>)",
         at5 + "<data_main_strategy> is missing the attribute \"node_name\""},
        {"catch_tool", R"(<data_main_strategy tool_id="hook" node_name="btn_gone"/>)",
         at5 + "node \"btn_gone\" is not in layout \"win/w\""},
        {"catch_tool", "", "loc/a.xml:4: zone z: catch_tool needs its parameter element"},
        {"apply_tool_and_open_door",
         R"(<data_main_strategy door_in_location_id="a" node_name="door">)" + kStep + "</data_main_strategy>", ""},
        {"apply_tool_and_open_door", R"(<data_main_strategy door_in_location_id="a" node_name="gate"/>)",
         at5 + "node \"gate\" is not in layout \"rooms/a\""},
        {"apply_tool_and_open_door", R"(<data_main_strategy door_in_location_id="nowhere" node_name=""/>)",
         at5 + "room \"nowhere\" is not declared in data/xmls/rooms.xml"},
        {"apply_tool_generatetext_move",
         R"(<data_main_strategy container_for_text="note" endposx="1" endposy="2" generatetextkey="k">)" + kStep +
             "</data_main_strategy>",
         ""},
        {"apply_tool_generatetext_move",
         R"(<data_main_strategy container_for_text="btn" endposx="1" endposy="2" generatetextkey="k"/>)",
         at5 + "node \"btn.txt\" is not in layout \"win/w\""},
        {"apply_tool_generatetext_move", R"(<data_main_strategy container_for_text="note" endposx="1" endposy="2"/>)",
         at5 + "<data_main_strategy> is missing the attribute \"generatetextkey\""},
        {"apply_tool_for_tool_and_get_other_tool",
         R"(<data_main_strategy tool_id_for_find="hook" tool_node_name="btn" tool_id_on_zoom_zone="hook"/>)", ""},
        {"apply_tool_for_tool_and_get_other_tool",
         R"(<data_main_strategy tool_id_for_find="pole" tool_node_name="btn" tool_id_on_zoom_zone="hook"/>)",
         at5 + "tool \"pole\" is not declared in data/xmls/tools.xml"},
        {"apply_tools_and_un_block_strategy",
         R"(<data_main_strategy><blocked_strategy id="inner" type="catch_tool">)"
         R"(<desc tool_id="hook" node_name="btn"/></blocked_strategy>)" + kStep + "</data_main_strategy>",
         ""},
        {"apply_tools_and_un_block_strategy", "<data_main_strategy>" + kStep + "</data_main_strategy>",
         at5 + "zone z: apply_tools_and_un_block_strategy needs a \"blocked_strategy\""},
        {"apply_tools_and_un_block_strategy",
         R"(<data_main_strategy><blocked_strategy id="inner" type="catch_tol"/></data_main_strategy>)",
         at5 + "unknown strategy type \"catch_tol\": the zone would do nothing"},
        {"apply_tools_and_un_block_strategy",
         R"(<data_main_strategy><blocked_strategy id="inner" type="catch_tool"><desc tool_id="hook"/>)"
         R"(</blocked_strategy></data_main_strategy>)",
         at5 + "<desc> is missing the attribute \"node_name\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = check(c.type, c.parameters);
        // The whole list is compared, so a second finding fails a case just as a missing one does;
        // an empty expected text demands an empty list.
        std::vector<std::string> expected;
        if (!c.expected.empty()) expected.push_back(c.expected);
        EXPECT_EQ(lines, expected) << c.type << " with " << c.parameters;
    }
}

}  // namespace
