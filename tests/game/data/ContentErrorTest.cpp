// Malformed content gives exactly one content error per broken file, naming the file, the line and what is
// wrong, and never a crash.
#include <gtest/gtest.h>

#include "MemoryPack.h"
#include "data/XmlContentFile.h"

namespace {

// This is the path that the index of the in-memory pack gives for room "a", as the missing-file
// test below spells out, so content stored under it is read as that room's location file.
const std::string kLocation = "loc/a.xml";
const std::string kRoomStart = "<room path=\"rooms/a\" fon_music=\"\">\n";

std::string zoneItem(const std::string& attributes, const std::string& body = "") {
    return kRoomStart + "  <ho_items/>\n  <scenario>\n    <zoom_zones>\n      <item " + attributes + ">" +
           body + "</item>\n    </zoom_zones>\n  </scenario>\n</room>\n";
}

// The full set of attributes a zone needs, so a case that uses it can fail in the zone's body and
// nowhere earlier.
const std::string kZoneAttributes =
    "node_name=\"z\" path=\"p\" id=\"z\" strategy=\"simple_open\" strategyWhenPassed=\"\"";

std::string action(const std::string& attributes, const std::string& body = "") {
    return "<scenario>\n  <level num=\"1\">\n    <actions>\n      <action " + attributes + ">" + body +
           "</action>\n    </actions>\n  </level>\n</scenario>\n";
}

// A complete UNION action. Its type makes the reader ask for a <strategy>, so the fault can lie in
// that child or in what it holds.
const std::string kActionAttributes =
    "number=\"1\" type=\"UNION\" room_id=\"a\" node_name_for_open_zoom_zone=\"\" id_modal_zoom_zone=\"\" "
    "id_for_check_actualhint=\"k\" node_name=\"\"";

struct Case {
    const char* what;
    std::string file;
    std::string content;
    int line;
    std::string message;  // a part of the expected message
};

}  // namespace

TEST(ContentErrors, EachBrokenFileGivesOneErrorWithFileLineAndReason) {
    std::string deepRooms = "<rooms>\n";
    for (int i = 0; i < 200; ++i) deepRooms += "<x>";
    const Case cases[] = {
        {"truncated index", DataGame::kRoomsFile,
         "<rooms>\n  <room id=\"a\" path=\"loc/a.xml\"/>\n  <room id=", 3, "malformed XML"},
        {"index without root", DataGame::kRoomsFile, "<room id=\"a\" path=\"loc/a.xml\"/>", 0,
         "missing root element <rooms>"},
        {"room entry without path", DataGame::kRoomsFile, "<rooms>\n  <room id=\"a\"/>\n</rooms>", 2,
         "<room> is missing the attribute \"path\""},
        {"index with no rooms", DataGame::kRoomsFile, "<rooms>\n</rooms>", 1, "lists no rooms"},
        {"room entry with an empty path", DataGame::kRoomsFile,
         "<rooms>\n  <room id=\"a\" path=\"\"/>\n</rooms>", 2, "room \"a\" has an empty \"path\""},
        {"index nested too deeply", DataGame::kRoomsFile, deepRooms, 2, "<x> is nested deeper than 128 levels"},
        {"zero byte", DataGame::kRoomsFile, std::string("<rooms>\n\0</rooms>", 17), 2, "zero byte"},
        {"unclosed element", DataGame::kRoomsFile,
         "<rooms>\n  <room id=\"a\" path=\"loc/a.xml\">\n</rooms>\n", 2,
         "<room> is never closed (</rooms> at line 3 comes first)"},

        {"truncated location", kLocation, kRoomStart + "  <ho_items>\n    <item node_name=\"cup\"", 3,
         "malformed XML"},
        {"room without fon_music", kLocation, "<room path=\"r\">\n  <ho_items/>\n</room>", 1,
         "<room> is missing the attribute \"fon_music\""},
        {"room without ho_items", kLocation, kRoomStart + "</room>", 1, "<room> has no <ho_items> element"},
        {"hidden object without silhouette", kLocation,
         kRoomStart + "  <ho_items>\n    <item node_name=\"cup\"/>\n  </ho_items>\n</room>", 3,
         "<item> is missing the attribute \"path_to_silhuette\""},
        {"hidden object in a later ho_items", kLocation,
         kRoomStart +
             "  <ho_items/>\n  <ho_items>\n    <item path_to_silhuette=\"s\"/>\n  </ho_items>\n</room>",
         4, "\"node_name\""},
        {"shown-after item without path", kLocation,
         kRoomStart +
             "  <ho_items>\n    <visible_after_ho_items>\n      <item/>\n    </visible_after_ho_items>\n"
             "  </ho_items>\n</room>",
         4, "<item> is missing the attribute \"path\""},
        {"scenario without zoom_zones", kLocation,
         kRoomStart + "  <ho_items/>\n  <scenario>\n  </scenario>\n</room>", 3,
         "<scenario> has no <zoom_zones> element"},
        {"found item without tool", kLocation,
         kRoomStart + "  <ho_items/>\n  <scenario>\n    <founditems>\n      <item node_name=\"n\"/>\n    "
                      "</founditems>\n"
                      "    <zoom_zones/>\n  </scenario>\n</room>",
         5, "\"tool_id\""},
        {"zone without strategyWhenPassed", kLocation,
         zoneItem("node_name=\"z\" path=\"p\" id=\"z\" strategy=\"s\""), 5, "\"strategyWhenPassed\""},
        {"blocking condition without id", kLocation,
         zoneItem(kZoneAttributes,
                  "\n<data_main_strategy>\n<blocked_by_zoom_zones>\n<zoom_zone hint_message=\"h\"/>\n"
                  "</blocked_by_zoom_zones>\n</data_main_strategy>\n"),
         8, "<zoom_zone> is missing the attribute \"id\""},

        {"tool without open_zoom_zone_on_click", DataGame::kToolsFile,
         "<tools>\n  <tool id=\"a\" image=\"i\" open_zoom_zone_on_click=\"\"/>\n  <tool id=\"b\" "
         "image=\"i\"/>\n</tools>",
         3, "\"open_zoom_zone_on_click\""},
        {"tools without root", DataGame::kToolsFile, "<tool id=\"a\"/>", 0, "missing root element <tools>"},

        {"animation without background_audio", DataGame::kAnimationsFile,
         "<animations>\n  <animation id=\"i\" num=\"0\" scene_after=\"\" path=\"p\" "
         "modal=\"\"><texts/></animation>\n"
         "</animations>",
         2, "\"background_audio\""},
        {"animation without texts", DataGame::kAnimationsFile,
         "<animations>\n  <animation id=\"i\" num=\"0\" scene_after=\"\" path=\"p\" modal=\"\" "
         "background_audio=\"\"/>\n"
         "</animations>",
         2, "<animation> has no <texts> element"},
        {"subtitle without blue", DataGame::kAnimationsFile,
         "<animations>\n  <animation id=\"i\" num=\"0\" scene_after=\"\" path=\"p\" modal=\"\" "
         "background_audio=\"\">\n"
         "    <texts>\n      <text text=\"t\" time=\"0\" effect=\"\" path=\"\" alpha=\"1\" red=\"1\" "
         "green=\"1\"/>\n"
         "    </texts>\n  </animation>\n</animations>",
         4, "\"blue\""},

        {"level without num", DataGame::kMapFile, "<levels>\n  <level><rooms/></level>\n</levels>", 2,
         "\"num\""},
        {"level without rooms", DataGame::kMapFile, "<levels>\n  <level num=\"1\"/>\n</levels>", 2,
         "<level> has no <rooms> element"},
        {"map room without paths", DataGame::kMapFile,
         "<levels>\n  <level num=\"1\">\n    <rooms>\n      <room id=\"a\"/>\n    </rooms>\n  "
         "</level>\n</levels>",
         4, "<room> has no <paths> element"},
        {"exit without node_name", DataGame::kMapFile,
         "<levels>\n  <level num=\"1\">\n    <rooms>\n      <room id=\"a\">\n        <paths>\n"
         "          <path to_room_id=\"b\"/>\n        </paths>\n      </room>\n    </rooms>\n  "
         "</level>\n</levels>",
         6, "\"node_name\""},

        {"scenario level without actions", DataGame::kScenarioFile,
         "<scenario>\n  <level num=\"1\"/>\n</scenario>", 2, "<level> has no <actions> element"},
        {"action without node_name", DataGame::kScenarioFile,
         action("number=\"1\" type=\"APPLY\" room_id=\"a\" node_name_for_open_zoom_zone=\"\" "
                "id_modal_zoom_zone=\"\" "
                "id_for_check_actualhint=\"k\""),
         4, "\"node_name\""},
        {"union action without strategy", DataGame::kScenarioFile, action(kActionAttributes), 4,
         "UNION action needs a <strategy>"},
        {"union strategy without tool_node_name", DataGame::kScenarioFile,
         action(kActionAttributes,
                "\n<strategy tool_id_for_open_zoom_zone=\"a\" zoom_zone_id=\"b\" tool_id=\"c\"/>\n"),
         5, "<strategy> is missing the attribute \"tool_node_name\""},
        {"dependency without tool_id", DataGame::kScenarioFile,
         action(kActionAttributes,
                "\n<strategy tool_id_for_open_zoom_zone=\"a\" zoom_zone_id=\"b\" tool_id=\"c\" "
                "tool_node_name=\"d\">\n"
                "<dependencies>\n<dependency tool_id=\"x\"/>\n<dependency/>\n</dependencies>\n</strategy>\n"),
         8, "<dependency> is missing the attribute \"tool_id\""},
        {"empty scenario", DataGame::kScenarioFile, "", 1, "the file is empty"},
        {"scenario without root", DataGame::kScenarioFile, "<!-- nothing yet -->", 0,
         "missing root element <scenario>"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure below, as the cases share the same
        // assertions.
        SCOPED_TRACE(c.what);
        DataGame data = readPackWith(c.file, c.content);
        // The count covers the whole pack, so the files around the broken one must load without an
        // error of their own. This has to be an ASSERT because the next line takes element 0; a
        // failure ends the test and the cases after it do not run.
        ASSERT_EQ(data.contentErrors().size(), 1u)
            << (data.contentErrors().empty() ? "" : data.contentErrors()[0].toString());
        const engine::ContentError& error = data.contentErrors()[0];
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.line, c.line) << error.toString();
        // Looks for a fragment, so a case may give just the telling part, such as a quoted
        // attribute name, and the rest of the wording can change freely.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.toString();
    }
}

TEST(ContentErrors, AMissingFileIsAnErrorOfThatFile) {
    // The first five files have fixed names; the location file is known only through the index.
    // That is why dropping rooms.xml still gives one error: without the index no location file is
    // looked for.
    for (const char* file : {DataGame::kRoomsFile, DataGame::kToolsFile, DataGame::kAnimationsFile,
                             DataGame::kMapFile, DataGame::kScenarioFile, "loc/a.xml"}) {
        // A fresh copy for each round, since the map is moved into the pack below and must lack
        // just the one file.
        std::map<std::string, std::string> files = minimalPack();
        files.erase(file);
        DataGame data = readPack(std::move(files));
        ASSERT_EQ(data.contentErrors().size(), 1u) << file;
        // The message for a location file also names the room and the index that asked for it,
        // which tells a content author where a wrong path was written. The other names stand in
        // the code, so they need no such hint.
        const std::string expected = std::string(file) == "loc/a.xml"
                                         ? "loc/a.xml: file is missing (the location file of room \"a\", named "
                                           "in data/xmls/rooms.xml)"
                                         : std::string(file) + ": file is missing";
        EXPECT_EQ(data.contentErrors()[0].toString(), expected);
    }
    DataGame nothing = readPack({});
    EXPECT_EQ(nothing.contentErrors().size(), 5u);  // the index lists no location file to miss
    // With no rooms there is no first room to fall back on, so the lookup gives a record with an
    // empty id.
    EXPECT_EQ(nothing.getLocationDataByID("a").id, "");
    EXPECT_TRUE(nothing.getAllTools().empty());
}

TEST(ContentErrors, ReadingStopsAtTheFirstErrorAndKeepsWhatWasReadBefore) {
    DataGame data = readPackWith(
        DataGame::kToolsFile,
        "<tools>\n  <tool id=\"a\" image=\"i\" open_zoom_zone_on_click=\"\"/>\n  <tool id=\"b\"/>\n"
        "  <tool/>\n  <tool id=\"d\" image=\"i\" open_zoom_zone_on_click=\"\"/>\n</tools>");
    ASSERT_EQ(data.contentErrors().size(), 1u);
    // Entries are stored as they are read: "a" stays, and "b" leaves no half-filled tool behind.
    ASSERT_EQ(data.getAllTools().size(), 1u);
    EXPECT_EQ(data.getAllTools()[0]->getID(), "a");
}

TEST(ContentErrors, MalformedPackOnDiskNamesEachBrokenFile) {
    DataGame data(ContentSource::fromFolder(DREAD_FIXTURES_DIR "/data_malformed"));
    std::vector<std::string> errors;
    for (const engine::ContentError& error : data.contentErrors()) errors.push_back(error.toString());
    // Comparing the whole vector also fixes the order of the errors, with the location file ahead
    // of the tools.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "data/xmls/locations/cut.xml:3: malformed XML: the file ends inside the tag <item>",
                          "data/xmls/tools.xml:3: <tool> is missing the attribute \"image\"",
                      }));
    // A broken file does not take its neighbours with it: the other room loads in full, and
    // tools.xml keeps the entry that came before its faulty line.
    EXPECT_EQ(data.getLocationDataByID("fine").path, "rooms/fine");
    EXPECT_EQ(data.getAllTools().size(), 1u);
}

TEST(ContentErrors, NamesThatLeaveTheContentFolderCountAsMissing) {
    EXPECT_FALSE(ContentSource::fromFolder(DREAD_FIXTURES_DIR "/data_basic")
                     .read("../data_check/data/xmls/tools.xml"));
    // An absolute name must not replace the folder as the starting point.
    EXPECT_FALSE(ContentSource::fromFolder(DREAD_FIXTURES_DIR "/data_basic").read("/etc/hostname"));
    // A ".." is no fault in itself: this name resolves to data/xmls/tools.xml, still inside the
    // folder, and is found.
    EXPECT_TRUE(
        ContentSource::fromFolder(DREAD_FIXTURES_DIR "/data_basic").read("data/../data/xmls/tools.xml"));
}

// The encoding check takes plain ASCII many bytes at a time: a fault is found at its own offset wherever it
// stands against those blocks, a file whose length is a multiple of a block is no fault, and a character of
// several bytes across the edge of a block is read whole.
TEST(ContentErrors, BadBytesAreFoundAtTheirOffsetWhateverTheFileLength) {
    // The tags take 3 + 4 bytes, so 7 is the shortest length, with no text between them. The range
    // takes in the multiples of 8 up to 40 and the lengths on both sides of 8, 16, 24 and 32.
    for (size_t length = 7; length <= 40; ++length) {
        const std::string text = "<a>" + std::string(length - 7, 'x') + "</a>";
        SCOPED_TRACE(length);
        EXPECT_EQ(scanXmlStructure(text).message, "");
        // Runs over the text between the tags only: the last x stands at length - 5. For length 8
        // that is the single offset 3, and for length 7 the loop does not run.
        for (size_t at = 3; at + 4 < length; ++at) {
            // The byte 0xFF occurs nowhere in valid UTF-8, while zero is a valid character there
            // and needs a message of its own.
            for (char bad : {'\0', '\xFF'}) {
                std::string broken = text;
                broken[at] = bad;
                const XmlFault fault = scanXmlStructure(broken);
                EXPECT_EQ(fault.offset, at);
                EXPECT_EQ(fault.message, bad ? "invalid UTF-8 (byte 0xFF)" : "the file contains a zero byte");
            }
            // The accented letter takes two bytes, so offset at + 1 must still be an x; otherwise
            // the replacement would eat the "<" of the closing tag. Two bytes replace two, so the
            // length stays the same. With at = 15, for example, the character lies across offsets
            // 15 and 16.
            if (at + 5 < length) {
                std::string accented = text;
                accented.replace(at, 2, "\xC3\xA9");  // é
                EXPECT_EQ(scanXmlStructure(accented).message, "") << "é at " << at;
            }
        }
    }
}
