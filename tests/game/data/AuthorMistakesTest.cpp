// What a new content author gets wrong, one row each: a copy of tests/fixtures/check_author (clean) with one
// thing broken, checked as `dread check` does, must give exactly the expected findings, each at the line of
// the fault and with nothing following from it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/ContentCheck.h"
#include "data/XmlContentFile.h"
#include "engine/render/GLRenderer.h"
#include "support/helpers/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Both paths are relative to the pack and written as the checker prints them, so one constant
// opens the file to break and also begins the expected finding.
const std::string kZero = "data/xmls/locations/zero.xml";
const std::string kTools = "data/xmls/tools.xml";

// Reads the bytes unchanged, as the rows cut pictures and sounds at a byte count. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The folders above it are made first, so a row may add a file where the
// pack has no such folder yet.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The first occurrence of from in the file becomes to; the row is wrong when there is none.
void replaceIn(const fs::path& path, const std::string& from, const std::string& to) {
    // Only the first match changes, so a row must pass enough text to hit the right place. Lengths
    // come from the strings, so a zero byte in `to` is kept: the zero-byte row passes "<tools>", a
    // newline and a zero as 7 + 1 + 1 = 9 bytes.
    std::string text = readFile(path);
    const size_t at = text.find(from);
    // Returns before anything is written, so a text that is not found leaves the file as it was.
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    writeFile(path, text.replace(at, from.size(), to));
}

// Turns each error into one line of text and keeps the checker's order, since the rows are
// compared by position. A caller that wants no notes leaves the pointer null.
std::vector<std::string> findings(const fs::path& pack, std::vector<std::string>* notes = nullptr) {
    std::vector<std::string> lines;
    for (const engine::ContentError& e : checkContentPack(pack.string(), notes))
        lines.push_back(e.toString());
    return lines;
}

bool glContextCanBeMade() {
    // The static is set on the first call only, so a renderer is tried once although the shader
    // row asks twice.
    static const bool can = engine::GLRenderer::createOffscreen(16, 16) != nullptr;
    return can;
}

// The demo's font, which has the Latin and Cyrillic letters of the pack's word lists, as the pack's own.
void addFont(const fs::path& pack, const std::string& name) {
    // copy_file makes no folders, so the font's folder has to come first.
    fs::create_directories((pack / name).parent_path());
    fs::copy_file(DREAD_SOURCE_DIR "/res/fonts/OldStandard-Bold.ttf", pack / name);
}

// One row of the table. `make` breaks a fresh copy of the pack. `expected` lists the findings in
// the order of the report, and their number must match exactly, so an empty list means that
// nothing may be found.
struct Mistake {
    const char* what;
    std::function<void(const fs::path& pack)> make;
    // Each finding starts with the text given (a decoder's or a driver's own words may follow).
    std::vector<std::string> expected;
    const char* note = nullptr;  // a note that the check must give as well
};

}  // namespace

// The baseline for the rows below: a finding in the untouched pack would upset their exact counts
// too.
TEST(AuthorMistakes, TheCleanPackHasNoFindings) {
    // A blocking list naming a composite's part and a scenario action naming the inner tool puzzle both
    // refer to ids that a strategy was built under: no "undeclared zone" for either.
    EXPECT_EQ(findings(DREAD_FIXTURES_DIR "/check_author"), std::vector<std::string>{});
}

// The table is built first and the loop at the end works through it. Where one edit could bring on
// many findings, as when a whole word list is too big to be read, the row still lists a single
// one, and the exact count holds the checker to that.
TEST(AuthorMistakes, EachGivesItsMessageAtTheLineOfTheFault) {
    // One byte over the limit, 65536 + 1 = 65537. The rows capture this string and `deep` by
    // reference, so both must live until the loop has run.
    const std::string hugeValue(XmlContentFile::kMaxValueBytes + 1, 'r');
    std::string deep;
    // Inside <tools>, 128 of these already reach depth 129 and pass the limit of 128; 130 leaves a
    // little to spare. They all stand on one line, so the expected line does not depend on which
    // <x> goes too deep.
    for (int i = 0; i < 130; ++i) deep += "<x>";
    const Mistake mistakes[] = {
        {"a closing tag that does not match",
         [](const fs::path& p) { replaceIn(p / kZero, "</founditems>", "</founditem>"); },
         {kZero + ":7: malformed XML: </founditem> does not close <founditems>, opened at line 5"}},
        {"a misspelt element",
         [](const fs::path& p) {
             // Both tags are renamed, so the XML still closes properly and only the name is at
             // fault. The items inside must bring no findings of their own.
             replaceIn(p / kZero, "<founditems>", "<founditemz>");
             replaceIn(p / kZero, "</founditems>", "</founditemz>");
         },
         {kZero + ":5: warning: unknown element <founditemz> in <scenario>"}},
        {"a misspelt attribute", [](const fs::path& p) { replaceIn(p / kZero, "<ho_items/>", "<ho_items imgae=\"x\"/>"); },
         {kZero + ":3: warning: unknown attribute \"imgae\" on <ho_items>"}},
        {"a misspelt parameter of a puzzle",
         [](const fs::path& p) { replaceIn(p / kZero, "<visible_now_item>", "<visible_now_item lenght=\"1\">"); },
         {kZero + ":20: warning: unknown attribute \"lenght\" on <visible_now_item>"}},
        {"an unclosed element",
         [](const fs::path& p) { replaceIn(p / kZero, "tool_id=\"key\"/>", "tool_id=\"key\">"); },
         {kZero + ":6: malformed XML: <item> is never closed (</founditems> at line 7 comes first)"}},
        {"a broken HUD layout",
         [](const fs::path& p) { writeFile(p / "common/game/interface.layout", "<layout>\n  <Node name=\"hud\">\n"); },
         {"common/game/interface.layout:"}},
        {"a layout past the limit",
         [](const fs::path& p) {
             // 9 << 20 is 9437184 spaces, and the two tags add 8 + 9 = 17 bytes, which gives the
             // 9437201 of the finding. The limit, 8388608, is 8 << 20.
             writeFile(p / "common/game/interface.layout", "<layout>" + std::string(9u << 20, ' ') + "</layout>");
         },
         {"common/game/interface.layout: is 9437201 bytes, more than the limit of 8388608 bytes"}},
        {"a broken pause menu",
         [](const fs::path& p) { writeFile(p / "menu/PauseMenu.layout", "<layout>\n  <Node name=\"pause\">\n"); },
         {"menu/PauseMenu.layout:"}},
        {"a missing HUD layout", [](const fs::path& p) { fs::remove(p / "common/game/interface.layout"); },
         {"common/game/interface.layout: file is missing: the game opens the layout \"common/game/interface\" by "
          "name"}},
        {"music that does not exist",
         [](const fs::path& p) { replaceIn(p / kZero, "sound/zero.mp3\">", "sound/none.mp3\">"); },
         {kZero + ":2: sound \"sound/none.mp3\": file is missing"}},
        {"an effect that does not exist",
         [](const fs::path& p) { replaceIn(p / kZero, "sound=\"sound/zero.mp3\"", "sound=\"sound/fx.mp3\""); },
         {kZero + ":18: sound \"sound/fx.mp3\": file is missing"}},
        {"a tool without its picture",
         [](const fs::path& p) { replaceIn(p / kTools, "tools/key.png", "tools/none.png"); },
         {kTools + ":3: picture \"tools/none.png\": file is missing"}},
        {"a truncated picture with its header intact",
         [](const fs::path& p) {
             // The first half keeps the header, so only decoding the pixels can show the loss.
             const std::string png = readFile(p / "tools/key.png");
             writeFile(p / "tools/key.png", png.substr(0, png.size() / 2));
         },
         {kTools + ":3: picture \"tools/key.png\": does not decode"}},
        {"a step with an empty animation",
         [](const fs::path& p) { replaceIn(p / kZero, "animation=\"windows/box_anim\"", "animation=\"\""); },
         {kZero + ":18: \"animation\" is empty: the step has nothing to play"}},
        {"a step path that neither the window nor the room has",
         [](const fs::path& p) { replaceIn(p / kZero, "path=\"lid\"", "path=\"lod\""); },
         {kZero + ":21: node \"lod\" is neither in the window \"windows/box\" nor in the room \"rooms/zero\""}},
        {"a directory where a picture should be",
         [](const fs::path& p) {
             // The file has to go before a folder can take its name. The path still exists
             // afterwards, so a test for existence alone would not notice the fault.
             fs::remove(p / "tools/key.png");
             fs::create_directories(p / "tools/key.png");
         },
         {kTools + ":3: picture \"tools/key.png\": is a directory, not a file"}},
        {"a symbolic link out of the content folder",
         [](const fs::path& p) {
             // The link takes the picture's name and points into another fixture pack, so the
             // finding has to be about where the path leads.
             fs::remove(p / "tools/key.png");
             fs::create_symlink(DREAD_FIXTURES_DIR "/app_game/tools/key.png", p / "tools/key.png");
         },
         {kTools + ":3: picture \"tools/key.png\": leads out of the content folder (through a symbolic link)"}},
        {"a location file that is a symbolic link out of the folder",
         [](const fs::path& p) {
             // The finding concerns the file as a whole and so has no line; it tells instead which
             // room and which list name the file.
             fs::remove(p / kZero);
             fs::create_symlink(DREAD_FIXTURES_DIR "/app_game/" + kZero, p / kZero);
         },
         {kZero + ": leads out of the content folder (through a symbolic link) (the location file of room "
                  "\"zero\", named in data/xmls/rooms.xml)"}},
        {"a location file in a folder that is a symbolic link out of the content folder",
         [](const fs::path& p) {
             // This time the link is a folder above the file, so looking at the last part of the
             // path alone would miss it. The room is then pointed through that folder.
             fs::create_directory_symlink(DREAD_FIXTURES_DIR "/app_game/data/xmls/locations", p / "data/xmls/elsewhere");
             replaceIn(p / "data/xmls/rooms.xml", kZero, "data/xmls/elsewhere/zero.xml");
         },
         {"data/xmls/elsewhere/zero.xml: leads out of the content folder (through a symbolic link) (the location "
          "file of room \"zero\", named in data/xmls/rooms.xml)"}},
        {"a directory where a location file should be",
         [](const fs::path& p) {
             // Whatever else refers to the contents of this room must not be reported on top of
             // the one finding.
             fs::remove(p / kZero);
             fs::create_directories(p / kZero);
         },
         {kZero + ": is a directory, not a file (the location file of room \"zero\", named in data/xmls/rooms.xml)"}},
        {"invalid UTF-8",
         [](const fs::path& p) { replaceIn(p / kZero, "fon_music=\"sound/zero.mp3\"", "fon_music=\"sound/\xff.mp3\""); },
         {kZero + ":2: malformed XML: invalid UTF-8 (byte 0xFF)"}},
        {"a misspelt attribute in a word list that also misses a key",
         [](const fs::path& p) {
             // Two separate faults in one file: the warning must not hide the missing key. The
             // warning has the line of the tag, while a key that is absent has no line to point
             // at. The misspelt key itself is not reported.
             replaceIn(p / "data/xmls/lang/en.xml", "<words>", "<words lang=\"en\">");
             replaceIn(p / "data/xmls/lang/en.xml", "key=\"END_GAME_TEXT\"", "key=\"END_GAME_TXT\"");
         },
         {"data/xmls/lang/en.xml:2: warning: unknown attribute \"lang\" on <words>",
          "data/xmls/lang/en.xml: \"END_GAME_TEXT\", which the game shows, has no translation"}},
        {"an empty file", [](const fs::path& p) { writeFile(p / "data/xmls/scenario/scenario.xml", ""); },
         {"data/xmls/scenario/scenario.xml:1: the file is empty"}},
        {"a zero byte",
         [](const fs::path& p) { replaceIn(p / kTools, "<tools>", std::string("<tools>\n\0", 9)); },
         {kTools + ":3: malformed XML: the file contains a zero byte"}},
        {"nesting past the limit",
         [&deep](const fs::path& p) { replaceIn(p / kTools, "<tools>", "<tools>\n" + deep); },
         {kTools + ":3: malformed XML: <x> is nested deeper than 128 levels"}},
        {"another file of the pack named as a location file",
         [](const fs::path& p) {
             // The new room names a file that exists and is well formed but has the root <tools>.
             // The finding tells in which role the file was read, because as the tool list the
             // same file is right.
             replaceIn(p / "data/xmls/rooms.xml", "</rooms>", "<room id=\"six\" path=\"data/xmls/tools.xml\"/>\n</rooms>");
         },
         {kTools + ": missing root element <room> (read as the location file of room \"six\", named in "
                   "data/xmls/rooms.xml)"}},
        {"a value past the limit",
         [&hugeValue](const fs::path& p) { replaceIn(p / kZero, "path=\"rooms/zero\"", "path=\"" + hugeValue + "\""); },
         {kZero + ":2: malformed XML: an attribute value is longer than the limit of 65536 bytes"}},
        {"a file past the limit",
         [](const fs::path& p) {
             // 8388608 + 1 = 8388609 bytes, all of them spaces. Only the size may be reported, not
             // the words that the list now lacks.
             writeFile(p / "data/xmls/lang/en.xml", std::string(ContentSource::kMaxFileBytes + 1, ' '));
         },
         {"data/xmls/lang/en.xml: is 8388609 bytes, more than the limit of 8388608 bytes"}},
        {"a shader that does not compile",
         [](const fs::path& p) {
             // The stray word stands on the third line of the shader. The expected text stops
             // after "does not compile: " because the driver's words follow. Without a GL context
             // the row expects no finding and the note instead.
             writeFile(p / "shaders/glow/shader_pos.frag",
                       "out vec4 fragColor;\nvoid main() {\n    fragColor = vec4(1.0) oops;\n}\n");
         },
         glContextCanBeMade()
             ? std::vector<std::string>{"shaders/glow/shader_pos.frag:3: fragment shader does not compile: "}
             : std::vector<std::string>{},
         glContextCanBeMade() ? nullptr : "shaders were not compiled"},
        {"an empty shader file", [](const fs::path& p) { writeFile(p / "shaders/glow/shader_pos.vert", ""); },
         {"shaders/glow/shader_pos.vert: shader: is empty"}},
        {"a font without a Cyrillic letter that the ru word list uses",
         [](const fs::path& p) {
             // The pack gets a font of its own for the words to be checked against. The bytes D2
             // B6 decode to U+04B6: 0x12 << 6 is 0x480, plus 0x36. The word before them must give
             // no finding.
             addFont(p, "fonts/OldStandard-Bold.ttf");
             // U+04B6, the Tajik che with descender: the demo's serif font has no glyph for it.
             replaceIn(p / "data/xmls/lang/ru.xml", "value=\"Меню\"", "value=\"Меню \xd2\xb6\"");
         },
         {"data/xmls/lang/ru.xml:6: \"\xd2\xb6\" (U+04B6) has no glyph in font "
          "\"fonts/OldStandard-Bold.ttf\""}},
        {"a file that is not a font named as a layout's font",
         [](const fs::path& p) {
             // The file exists under a font's name, so the fault shows only when it is opened as
             // one. SDL_ttf's reason follows the bracket at which the expected text ends.
             writeFile(p / "fonts/title.ttf", "not a font\n");
             replaceIn(p / "menu/MainScene.layout", "text=\"Continue\"",
                       "text=\"Continue\" font=\"fonts/title.ttf\"");
         },
         {"menu/MainScene.layout:5: font \"fonts/title.ttf\" is not a font SDL_ttf can open ("}},
        {"a layout's font that does not exist",
         [](const fs::path& p) {
             replaceIn(p / "menu/MainScene.layout", "text=\"Continue\"",
                       "text=\"Continue\" font=\"fonts/none.ttf\"");
         },
         {"menu/MainScene.layout:5: font \"fonts/none.ttf\": file is missing"}},
        {"a truncated WAV effect",
         [](const fs::path& p) {
             // Half of the bytes keep the header but not all the samples. The finding stands at
             // the animation entry that names the effect, not at the sound file.
             const std::string wav = readFile(p / "sound/knock.wav");
             writeFile(p / "sound/knock.wav", wav.substr(0, wav.size() / 2));
         },
         {"data/xmls/manager_animations/animations.xml:6: sound \"sound/knock.wav\": does not decode ("}},
        {"a truncated OGG and a damaged one",
         [](const fs::path& p) {
             const std::string ogg = readFile(DREAD_FIXTURES_DIR "/sounds/tone.ogg");
             // Without its last 100 bytes the stream ends too early.
             writeFile(p / "sound/cut.ogg", ogg.substr(0, ogg.size() - 100));
             std::string damaged = ogg;
             // One bit is flipped 50 bytes before the end and the length stays the same. Ogg pages
             // carry a checksum, which no longer fits, so the finding must say damaged and not cut
             // short.
             damaged[damaged.size() - 50] ^= 0x40;
             writeFile(p / "sound/damaged.ogg", damaged);
             // The two new files reach the checker through these attributes. The music stands
             // earlier in the location file than the effect, and the findings come in that order.
             replaceIn(p / kZero, "fon_music=\"sound/zero.mp3\"", "fon_music=\"sound/cut.ogg\"");
             replaceIn(p / kZero, "sound=\"sound/zero.mp3\"", "sound=\"sound/damaged.ogg\"");
         },
         {kZero + ":2: sound \"sound/cut.ogg\": is cut short (page ",
          kZero + ":18: sound \"sound/damaged.ogg\": is damaged (page "}},
        {"a truncated MP3 that the game's code plays",
         [](const fs::path& p) {
             // Half of a demo track takes the place of the menu music. The finding names no
             // content line, since it is the game's code that asks for this sound.
             const std::string mp3 = readFile(DREAD_SOURCE_DIR "/res/sound/boss.mp3");
             writeFile(p / "sound/menu.mp3", mp3.substr(0, mp3.size() / 2));
         },
         {"sound/menu.mp3: sound the game plays: is cut short (decodes to "}},
        {"music that is not a sound",
         [](const fs::path& p) { writeFile(p / "sound/zero.mp3", "<html>not found</html>\n"); },
         {kZero + ":2: sound \"sound/zero.mp3\": does not decode (",
          kZero + ":18: sound \"sound/zero.mp3\": does not decode ("}},
        {"a boss step path that its window lacks",
         [](const fs::path& p) {
             // The room needs a node called "wraith", or the new zone's node_name would bring a
             // finding of its own. The matched text is written back after it.
             replaceIn(p / "rooms/zero.layout", "<LayerColor name=\"wall\"",
                       "<Node name=\"wraith\"/>\n<LayerColor name=\"wall\"");
             // The zone goes in before the end tag, which the replacement writes back. It reuses
             // the pack's window, animation and tool, so that the path "lud" is all there is to
             // report.
             replaceIn(p / kZero, "        </zoom_zones>",
                       // One path in neither layout, one in the window, one in the room.
                       "<item node_name=\"wraith\" path=\"\" id=\"wraith\" strategy=\"boss\"\n"
                       "      strategyWhenPassed=\"boss\">\n"
                       "<data_main_strategy animation_path=\"windows/box_anim\" time=\"40\"\n"
                       "                    path_to_modal=\"windows/box\">\n"
                       "<dependency number=\"1\" tool_id=\"key\" dep_id=\"wraith_gone\"\n"
                       "            animation=\"windows/box_anim\">\n"
                       "<visible_now_item><item path=\"lud\"/><item path=\"lid\"/><item path=\"wall\"/>\n"
                       "</visible_now_item></dependency></data_main_strategy>\n"
                       "<data_passed_strategy animation_path=\"windows/box_anim\" time=\"40\"\n"
                       "                      path_to_modal=\"windows/box\">\n"
                       "<dependency number=\"1\" tool_id=\"key\" dep_id=\"wraith_gone\"\n"
                       "            animation=\"windows/box_anim\"/>\n"
                       "</data_passed_strategy></item>\n        </zoom_zones>");
         },
         {kZero + ":34: node \"lud\" is neither in the window \"windows/box\" nor in the room \"rooms/zero\""}},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.what);
        // Each row gets a new folder and a full copy of the fixture, and the copy is broken only
        // afterwards, so the faults of two rows never mix.
        test_support::TempDir dir;
        // With an empty path the pack would be copied to a relative path in the working folder.
        ASSERT_FALSE(dir.path().empty());
        const fs::path pack = dir.path() / "pack";
        fs::copy(DREAD_FIXTURES_DIR "/check_author", pack, fs::copy_options::recursive);
        mistake.make(pack);
        std::vector<std::string> notes;
        const std::vector<std::string> found = findings(pack, &notes);
        // The count is checked first because the loop below reads both lists by the same index. It
        // also catches findings that merely follow from the fault. A mismatch ends the test here,
        // with the findings printed.
        ASSERT_EQ(found.size(), mistake.expected.size()) << ::testing::PrintToString(found);
        // rfind at position 0 can match only at the start, so each expected text must begin its
        // finding.
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].rfind(mistake.expected[i], 0), 0u) << found[i];
        // A note is searched for by a part of its text, since others may be given along with it.
        if (mistake.note) {
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                                    [&](const std::string& n) {
                                        return n.find(mistake.note) != std::string::npos;
                                    }))
                << ::testing::PrintToString(notes);
        }
    }
}
