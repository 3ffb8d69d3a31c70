// The content checker on tests/fixtures/data_check, a pack whose files all parse but whose references do
// not all resolve (a misspelt blocking zone and an untranslated hint among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MemoryPack.h"
#include "data/ContentCheck.h"
#include "engine/assets/FileUtils.h"
#include "support/helpers/TempDir.h"

// The list below is complete and ordered, so a new check, a lost one or a change in the order of
// the passes all show up here.
TEST(ContentCheck, ReportsEveryUnresolvedReferenceWhereItIsMade) {
    // The search paths are shared by the whole process. This value names none of the packs, so
    // finding it again after the check proves that the checker leaves the paths as they were.
    engine::FileUtils::instance().setSearchPaths({"somewhere_else"});
    std::vector<engine::ContentError> errors = checkContentPack(DREAD_FIXTURES_DIR "/data_check");
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), std::vector<std::string>{"somewhere_else"});

    // The malformed layout is reported at its own line, by the layout reader.
    auto broken = std::find_if(errors.begin(), errors.end(),
                               [](const engine::ContentError& e) { return e.file == "zones/broken.layout"; });
    // Must hold before the iterator is read and erased below.
    ASSERT_NE(broken, errors.end());
    // Any real line will do here. The entry is then taken out, so that the remaining findings can
    // be compared word for word.
    EXPECT_GT(broken->line, 0);
    errors.erase(broken);

    std::vector<std::string> lines;
    for (const engine::ContentError& error : errors) lines.push_back(error.toString());
    const std::string hall = "data/xmls/locations/hall.xml";
    const std::string map = "data/xmls/map/map.xml";
    const std::string animations = "data/xmls/manager_animations/animations.xml";
    // The findings are grouped by the kind of reference and not by file: hall.xml turns up in four
    // separate places. "LOCKED_HINT" is reported once for each word list, at the zone that uses
    // it, while "Hint" is used by the game itself and so is reported at the list without a line.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "data/xmls/locations/attic.xml:1: layout \"rooms/attic\" does not exist (no file "
            "rooms/attic.layout)",
            animations + ":2: layout \"cutscenes/intro\" does not exist (no file cutscenes/intro.layout)",
            hall + ":3: hidden object \"shelf.cup\" must be a direct child of the root of layout \"rooms/hall\"",
            hall + ":4: node \"sofa\" is not in layout \"rooms/hall\"",
            map + ":8: node \"stairs\" is not in layout \"rooms/hall\"",
            hall + ":8: tool \"ghost\" is not declared in data/xmls/tools.xml",
            map + ":7: room \"cellar\" is not declared in data/xmls/rooms.xml",
            "data/xmls/scenario/scenario.xml:6: room \"garden\" is not declared in data/xmls/rooms.xml",
            hall + ":12: unknown strategy type \"simple_opn\": the zone would do nothing",
            animations + ":2: the cutscene is followed by ANIMATION_SCENE, but no cutscene is numbered 1",
            hall + ":17: zoom zone \"bxo\" is not declared by any location",
            hall + ":17: \"LOCKED_HINT\" has no translation in data/xmls/lang/en.xml",
            hall + ":17: \"LOCKED_HINT\" has no translation in data/xmls/lang/ru.xml",
            "data/xmls/lang/ru.xml: \"Hint\", which the game shows, has no translation",
        }));
}

TEST(ContentCheck, ReadersErrorsComeFirstAndAMissingFolderIsOneError) {
    std::vector<engine::ContentError> errors = checkContentPack(DREAD_FIXTURES_DIR "/data_malformed");
    // Stops the test before the two entries are read by index. Further errors may follow them.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "data/xmls/locations/cut.xml");
    EXPECT_EQ(errors[1].file, "data/xmls/tools.xml");

    std::vector<engine::ContentError> none = checkContentPack(DREAD_FIXTURES_DIR "/no_such_pack");
    // A folder that does not exist must give this one error and not one for each file that a pack
    // should have.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].message, "is not a content folder");
}

TEST(ContentCheck, PassesRunInTheirOrderOnAPackInMemory) {
    // The pack is a map from path to text, so a test changes a file by assigning to its key.
    std::map<std::string, std::string> files = minimalPack();
    files["rooms/a.layout"] = "<layout><Node name=\"a\"/></layout>";
    // The map names room "b", which the pack does not declare; that is the only fault.
    files[DataGame::kMapFile] =
        "<levels><level num=\"1\"><rooms><room id=\"b\"><paths/></room></rooms></level></levels>";
    std::vector<engine::ContentError> errors = checkContentPack(ContentSource::fromMemory(files));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].toString(),
              "data/xmls/map/map.xml:1: room \"b\" is not declared in data/xmls/rooms.xml");
    // An empty list of passes would find nothing, whatever the pack held.
    EXPECT_FALSE(contentCheckPasses().empty());
}

// Each case puts one zone into a small pack and looks for one finding among those reported; others
// may stand beside it.
TEST(ContentCheck, BossAndCardTableZonesReportWhatTheyLack) {
    struct Case {
        const char* zone;
        const char* expected;
    };
    // The text before the zone fills three lines and the zone's opening tag the fourth, so
    // <data_main_strategy> is on the fifth, which is where all the findings point.
    const Case cases[] = {
        {"<item node_name=\"z\" path=\"\" id=\"z\" strategy=\"boss\" strategyWhenPassed=\"boss\">\n"
         "<data_main_strategy time=\"10\" path_to_modal=\"w\">\n"
         "<dependency number=\"1\" tool_id=\"t\" dep_id=\"d\" animation=\"w\"/></data_main_strategy></item>",
         "loc/a.xml:5: <data_main_strategy> is missing the attribute \"animation_path\""},
        {"<item node_name=\"z\" path=\"\" id=\"z\" strategy=\"boss\" strategyWhenPassed=\"boss\">\n"
         "<data_main_strategy animation_path=\"w\" time=\"x\" path_to_modal=\"w\"/></item>",
         "loc/a.xml:5: zone z: boss has no \"dependency\" step, so it cannot be killed"},
        {"<item node_name=\"z\" path=\"w\" id=\"z\" strategy=\"find_pair_mini_game\" "
         "strategyWhenPassed=\"simple_open\">\n"
         "<data_main_strategy award_image=\"i.png\" parent_room_id=\"z\"/></item>",
         "loc/a.xml:5: <data_main_strategy> is missing the attribute \"award_tool_id\""},
        {"<item node_name=\"z\" path=\"w\" id=\"z\" strategy=\"find_pair_mini_game\" "
         "strategyWhenPassed=\"simple_open\">\n"
         "<data_main_strategy award_tool_id=\"t\" award_image=\"i.png\" parent_room_id=\"z\"/></item>",
         "loc/a.xml:5: node \"card_04_1\" is not in layout \"w\""},
    };
    for (const Case& c : cases) {
        // Starts from a new pack for each case, so nothing carries over from the one before.
        std::map<std::string, std::string> files = minimalPack();
        files["loc/a.xml"] = std::string("<room path=\"rooms/a\" fon_music=\"\">\n<ho_items/>\n<scenario><zoom_zones>\n") +
                             c.zone + "</zoom_zones></scenario></room>\n";
        // Holds a button "z", so that the zone's node_name resolves.
        files["rooms/a.layout"] = "<layout><Node name=\"a\"><Button name=\"z\"/></Node></layout>";
        // One layout serves as window and as animation. It has "card_01" but not "card_04_1",
        // which the last case relies on.
        files["w.layout"] = "<layout><Node name=\"w\"><Button name=\"close\"/><Button name=\"card_01\"/></Node></layout>";
        // The words go in just before the end tag, 8 characters from the end. This needs lists
        // that end exactly with "</words>": after a trailing newline they would land inside the
        // tag.
        for (const char* list : {"data/xmls/lang/en.xml", "data/xmls/lang/ru.xml"})
            files[list].insert(files[list].size() - std::string("</words>").size(),
                               "<word key=\"MINI_GAME_HINT\" value=\"x\"/><word key=\"ok\" value=\"x\"/>");
        // Declares the tool "t" that the zones use as a step's tool or as the award.
        files[DataGame::kToolsFile] = "<tools><tool id=\"t\" image=\"i.png\" open_zoom_zone_on_click=\"\"/></tools>";
        // On disk: the checker reads layouts through the engine's file access.
        test_support::TempDir dir;
        for (const auto& [name, text] : files) {
            // An ofstream makes no folders, so those in the file's name have to exist first.
            std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
            std::ofstream(dir.file(name)) << text;
        }
        std::vector<std::string> lines;
        for (const engine::ContentError& error : checkContentPack(dir.path())) lines.push_back(error.toString());
        // The whole text must match, line included, and a failure prints all the findings for
        // comparison.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end())
            << "expected " << c.expected << "\ngot:\n"
            << ::testing::PrintToString(lines);
    }
}
