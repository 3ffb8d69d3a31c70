// The dread executable's commands as a player or an author runs them: help, failures with a reason, a
// content error reported instead of a crash, a layout drawn to a PNG, a content pack checked.
#ifdef DREAD_EXE
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL_image.h>

#include "support/helpers/TempDir.h"

namespace {
// What one run left behind: standard output and standard error together in output, and -1 as the
// exit code when the shell did not exit normally.
struct Result {
    int exitCode = -1;
    std::string output;
};

// env: variables to set or unset first (an env(1) argument list). A run that hangs is stopped after a minute.
Result dread(const std::string& args, const test_support::TempDir& dir, const std::string& env = "") {
    // The redirection empties this log on each run, so runs that share a directory do not see each
    // other's output.
    const std::string log = dir.file("dread.log");
    // The arguments go through a shell, so callers put quotes around paths. 2>&1 must follow the
    // redirection to the log, or errors would miss the file. A run stopped by timeout returns 124,
    // which the tests for exit code 0 or 1 tell apart from a normal end.
    const int status =
        std::system(("env " + env + " timeout 60 '" DREAD_EXE "' " + args + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // std::system returns a wait status, not the exit code itself, hence the two macros.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

const std::string kFixtures = DREAD_FIXTURES_DIR;
}  // namespace

TEST(DesktopBuild, EveryCommandHasHelpAndFailsWithAOneLineReason) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const char* command :
         {"--help", "play --help", "render --help", "check --help", "autoplay --help"}) {
        Result r = dread(command, dir);
        EXPECT_EQ(r.exitCode, 0) << command << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: dread"), std::string::npos) << command << "\n" << r.output;
    }
    struct Case {
        const char* args;
        const char* reason;
    } failures[] = {
        {"play --bogus", "dread play: unknown option --bogus"},
        {"play --window 12", "dread play: --window takes WIDTHxHEIGHT"},
        {"render menu/MainScene", "dread render: needs --out FILE.png"},
        {"check /no/such/folder", "dread check: content folder /no/such/folder does not exist"},
        {"fly", "dread fly: unknown command"},
    };
    for (const Case& c : failures) {
        Result r = dread(c.args, dir);
        EXPECT_NE(r.exitCode, 0) << c.args;
        // rfind from position 0 can only match at the very start, so this means "begins with the
        // reason".
        EXPECT_EQ(r.output.rfind(c.reason, 0), 0u) << c.args << "\n" << r.output;
        // The first newline must also be the last character. Empty output would give npos on both
        // sides, but the check above has already failed it.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
    }
}

TEST(DesktopBuild, PlayWithoutADisplaySaysWhereToGo) {
    test_support::TempDir dir;
    // The variables are unset so that the run finds no display even when the tests are started
    // from a desktop session or with an SDL video driver chosen.
    Result headless =
        dread("play --ephemeral --frames 1", dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(headless.exitCode, 0);
    EXPECT_NE(headless.output.find("no display"), std::string::npos) << headless.output;
    EXPECT_NE(headless.output.find("dread render"), std::string::npos) << headless.output;
    EXPECT_NE(headless.output.find("dread autoplay"), std::string::npos) << headless.output;
}

TEST(DesktopBuild, AContentErrorAtStartUpIsPrintedWithItsLineAndStopsTheGame) {
    test_support::TempDir dir;
    Result r = dread("play --ephemeral --frames 1 --res '" + kFixtures + "/app_bad_words'", dir);
    // Exactly 1, not just non-zero, so a crash or a timeout does not count as a reported error.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Errors from three different files are expected from a single run, so loading must not stop
    // at the first bad one.
    EXPECT_NE(r.output.find("data/xmls/lang/en.xml:4: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("data/xmls/rooms.xml: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("menu/MainScene.layout: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("dread play: "), std::string::npos) << r.output;
}

// A broken HUD would start a room with no menu, back button or inventory: the game refuses, with the
// check's own message.
TEST(DesktopBuild, PlayRefusesContentWithABrokenLayoutThatTheGameOpensByName) {
    test_support::TempDir dir;
    const std::filesystem::path pack = dir.path() / "pack";
    // The test damages a copy, since other tests read the same fixture pack. Without the recursive
    // option the subfolders would be left out.
    std::filesystem::copy(kFixtures + "/app_game", pack, std::filesystem::copy_options::recursive);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check command reads it.
    std::ofstream(pack / "common/game/interface.layout", std::ios::trunc) << "<layout>\n  <Node name=\"hud\">\n";
    Result check = dread("check '" + pack.string() + "'", dir);
    EXPECT_EQ(check.exitCode, 1) << check.output;
    const size_t at = check.output.find("common/game/interface.layout:");
    // Has to stop the test here: substr throws when it is given npos as its start.
    ASSERT_NE(at, std::string::npos) << check.output;
    // Cuts the message from the file name to the end of its line. Play is then compared with
    // whatever check printed, so the wording can change without touching this test.
    const std::string message = check.output.substr(at, check.output.find('\n', at) - at);
    Result play = dread("play --ephemeral --frames 1 --res '" + pack.string() + "'", dir);
    EXPECT_EQ(play.exitCode, 1) << play.output;
    EXPECT_NE(play.output.find(message), std::string::npos) << play.output;
}

// An unknown attribute is a warning: the pack passes, unless the check is strict; --json says the same.
TEST(DesktopBuild, CheckWarnsOfUnknownNamesAndFailsOnThemWhenStrict) {
    test_support::TempDir dir;
    const std::filesystem::path pack = dir.path() / "pack";
    std::filesystem::copy(kFixtures + "/app_game", pack, std::filesystem::copy_options::recursive);
    std::ofstream(pack / "data/xmls/tools.xml", std::ios::trunc)
        << "<tools>\n  <tool id=\"key\" image=\"tools/key.png\" open_zoom_zone_on_click=\"\" colour=\"red\"/>\n</tools>\n";
    const std::string warning = "data/xmls/tools.xml:2: warning: unknown attribute \"colour\" on <tool>";
    Result lenient = dread("check '" + pack.string() + "'", dir);
    EXPECT_EQ(lenient.exitCode, 0) << lenient.output;
    EXPECT_NE(lenient.output.find(warning), std::string::npos) << lenient.output;
    Result strict = dread("check --strict '" + pack.string() + "'", dir);
    EXPECT_EQ(strict.exitCode, 1) << strict.output;
    // Under --strict the same finding loses its "warning: " prefix, as it now counts as an error.
    EXPECT_NE(strict.output.find("data/xmls/tools.xml:2: unknown attribute"), std::string::npos) << strict.output;
    Result json = dread("check --json '" + pack.string() + "'", dir);
    EXPECT_EQ(json.exitCode, 0) << json.output;
    // The pack does not carry the sounds and fonts the game's code names: notes, after the one warning.
    const std::string entry =
        "  {\"file\": \"data/xmls/tools.xml\", \"line\": 2, \"severity\": \"warning\", \"message\": "
        "\"unknown attribute \\\"colour\\\" on <tool>\"}";
    std::istringstream lines(json.output);
    std::vector<std::string> entries;
    for (std::string line; std::getline(lines, line);) entries.push_back(line);
    // The least is an opening bracket, the warning and a closing bracket; the indexing below
    // relies on it.
    ASSERT_GE(entries.size(), 3u) << json.output;
    EXPECT_EQ(entries.front(), "[");
    EXPECT_EQ(entries.back(), "]");
    // The comma is there only if notes follow the warning.
    EXPECT_TRUE(entries[1] == entry || entries[1] == entry + ",") << json.output;
    // Covers the lines between the warning and the closing bracket: with 5 lines it checks 2 and
    // 3, with 3 lines none.
    for (size_t i = 2; i + 1 < entries.size(); ++i)
        EXPECT_EQ(entries[i].rfind("  {\"file\": \"\", \"line\": 0, \"severity\": \"note\"", 0), 0u)
            << entries[i];
}

TEST(DesktopBuild, RenderDrawsALayoutToAPngAndCheckPassesACleanPack) {
    test_support::TempDir dir;
    const std::string png = dir.file("menu.png");
    Result r = dread(
        "render menu/MainScene --res '" + kFixtures + "/app_game' --size 740x384 --out '" + png + "'", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("wrote " + png + " (740x384)"), std::string::npos) << r.output;
    std::ifstream file(png, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    // A PNG file starts with one non-text byte and then these three letters. If the file could not
    // be read, the array stays zero and the comparison fails.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    Result missing = dread("render no/such --res '" + kFixtures + "/app_game' --out '" + png + "'", dir);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("no/such.layout: "), std::string::npos) << missing.output;

    Result clean = dread("check '" + kFixtures + "/app_game'", dir);
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    Result broken = dread("check '" + kFixtures + "/app_bad_words'", dir);
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_NE(broken.output.find("data/xmls/rooms.xml"), std::string::npos) << broken.output;
}
TEST(DesktopBuild, RenderShowZonesMarksARoomsZonesAndFoundItems) {
    test_support::TempDir dir;
    const std::string res = std::string(DREAD_SOURCE_DIR) + "/res";
    const std::string plain = dir.file("plain.png"), zones = dir.file("zones.png");
    // Both pictures are drawn at the same size, so one pair of coordinates means the same spot in
    // each.
    ASSERT_EQ(dread("render zero/room --res '" + res + "' --size 740x384 --out '" + plain + "'", dir).exitCode, 0);
    Result r = dread("render zero/room --res '" + res + "' --size 740x384 --show-zones --out '" + zones + "'", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* a = IMG_Load(plain.c_str());
    SDL_Surface* b = IMG_Load(zones.c_str());
    // rgb dereferences both surfaces, so a picture that failed to load must end the test here.
    ASSERT_TRUE(a && b) << IMG_GetError();
    // Rows are stepped by pitch, which is in bytes and may include padding after the last pixel.
    // SDL_GetRGB then sorts out the channel order, giving red, green and blue at indexes 0, 1 and
    // 2.
    auto rgb = [](SDL_Surface* s, int x, int y) {
        Uint8 c[3] = {};
        SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch +
                                              x * s->format->BytesPerPixel),
                   s->format, &c[0], &c[1], &c[2]);
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    // The hall's matches (a found item, yellow) and a bare stretch of floor (nothing to mark).
    const auto matches = rgb(b, 263, 279), matchesPlain = rgb(a, 263, 279);
    EXPECT_NE(matches, matchesPlain) << "marked";
    // Yellow is strong in red and green and weak in blue, so green must lead blue by a clear
    // margin.
    EXPECT_GT(matches[1], matches[2] + 80) << "in yellow";
    EXPECT_EQ(rgb(b, 370, 370), rgb(a, 370, 370)) << "the floor is no zone";
    // The stairs (a tap zone, blue).
    const auto stairs = rgb(b, 450, 250), stairsPlain = rgb(a, 450, 250);
    // Measured against the same pixel of the plain picture, because the stairs have some blue of
    // their own.
    EXPECT_GT(stairs[2], stairsPlain[2] + 30) << "marked in blue";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
#endif
