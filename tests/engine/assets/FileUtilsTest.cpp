/*
 * Tests how the shared FileUtils turns a name into a file and its bytes: the order of search
 * paths, absolute names, the root, names that climb out, and missing entries. The fixture makes a
 * temporary folder the root, with "first" and "second" as search paths; the tests write files
 * there and read them back by name. It also collects log lines, which the climbing test counts.
 * TearDown empties the paths, root and caches and puts the old sink back, since the instance
 * outlives each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "tests/support/helpers/TempDir.h"

namespace {

using engine::FileUtils;
namespace fs = std::filesystem;

// Creates the parent folders, so tests can name nested files directly. The unnamed stream is
// closed at the end of its statement, so the file is complete before it is read; binary mode keeps
// line ends as given.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The shared instance is what the engine uses, so the tests drive it and put it back as they found it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, which would otherwise run with an empty root.
        ASSERT_FALSE(dir_.path().empty());
        files().setRootDirectory(dir_.path().string());
        files().setSearchPaths({"first", "second"});
        files().clearCaches();
        previousLog_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The installed sink captures this, so it must go before the fixture is destroyed.
        engine::setLogSink(previousLog_);
        files().setSearchPaths({});
        files().setRootDirectory({});
        files().clearCaches();
    }
    static FileUtils& files() { return FileUtils::instance(); }
    fs::path at(const std::string& relative) const { return dir_.path() / relative; }

    test_support::TempDir dir_;
    std::vector<std::string> logLines_;
    engine::LogSink previousLog_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    writeFile(at("first/both.txt"), "from first");
    writeFile(at("second/both.txt"), "from second");
    writeFile(at("second/menu/only.txt"), "only second");
    EXPECT_EQ(files().readText("both.txt"), "from first");
    EXPECT_EQ(files().readText("menu/only.txt"), "only second");
    EXPECT_EQ(files().fullPathForFilename("menu/only.txt"), at("second/menu/only.txt").string());
    EXPECT_TRUE(files().isFileExist("menu/only.txt"));

    // both.txt was already read under the old order, so this also shows that a changed order is
    // not answered from an earlier lookup.
    files().setSearchPaths({"second", "first"});
    EXPECT_EQ(files().readText("both.txt"), "from second");
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsAndNamesAreUsedAsGiven) {
    test_support::TempDir elsewhere;
    writeFile(elsewhere.path() / "outside.txt", "outside");
    // One relative entry, taken from the root, and one absolute entry outside it.
    files().setSearchPaths({"first", elsewhere.path().string()});
    EXPECT_EQ(files().readText("outside.txt"), "outside");
    files().setSearchPaths({});
    EXPECT_EQ(files().readText(elsewhere.file("outside.txt")), "outside");
}

TEST_F(FileUtilsTest, RootDefaultsToTheCurrentDirectory) {
    writeFile(at("res/a.txt"), "a");
    files().setRootDirectory({});
    files().setSearchPaths({"res"});
    fs::path previous = fs::current_path();
    fs::current_path(dir_.path());
    // The results are kept in locals so that the process-wide current folder is restored before
    // they are checked.
    std::string full = files().fullPathForFilename("a.txt");
    std::string text = files().readText("a.txt");
    fs::current_path(previous);
    // The current folder is reported with symbolic links resolved, while the temporary path may
    // contain some; canonical makes the two comparable.
    EXPECT_EQ(full, (fs::canonical(dir_.path()) / "res/a.txt").string());
    EXPECT_EQ(text, "a");
}

TEST_F(FileUtilsTest, WithoutSearchPathsTheRootIsSearched) {
    writeFile(at("top.txt"), "top");
    files().setSearchPaths({});
    EXPECT_EQ(files().readText("top.txt"), "top");
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheSearchPathAreRefused) {
    // The file really exists one level above "first", so not finding it comes from the refusal and
    // not from its absence.
    writeFile(at("secret.txt"), "secret");
    writeFile(at("first/a.txt"), "a");
    struct Case {
        const char* name;
        bool found;
        bool refused;
    };
    // What counts is where the whole name ends: "sub/../../secret.txt" goes down one and up two,
    // so it leaves the search path, while "sub/../a.txt" comes back to first/a.txt and is found
    // although no folder "sub" was made.
    const Case cases[] = {
        {"../secret.txt", false, true},   {"sub/../../secret.txt", false, true},
        {"./../secret.txt", false, true}, {"sub/../a.txt", true, false},
        {"./a.txt", true, false},         {"sub//..//a.txt", true, false},
        {"..a.txt", false, false},  // an ordinary name that happens to be missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines_.clear();
        EXPECT_EQ(files().isFileExist(c.name), c.found);
        // One line per refused name, although two search paths are set.
        ASSERT_EQ(logLines_.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_NE(logLines_[0].find(c.name), std::string::npos) << logLines_[0];
        }
    }
}

TEST_F(FileUtilsTest, ReadTextKeepsEveryByte) {
    // The explicit length carries the string past its embedded zero: 21 characters and the
    // literal's closing zero make 22 bytes.
    const std::string bytes = std::string("line\r\nzero\0byte\xff\xfe end", 22);
    writeFile(at("first/data.bin"), bytes);
    writeFile(at("first/empty.txt"), "");
    bool found = false;
    EXPECT_EQ(files().readText("data.bin", &found), bytes);
    EXPECT_TRUE(found);
    // An empty file and a missing one both give an empty text; only the found flag tells them
    // apart.
    EXPECT_EQ(files().readText("empty.txt", &found), "");
    EXPECT_TRUE(found);
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersGiveNothing) {
    fs::create_directories(at("first/folder"));
    for (const char* name : {"missing.txt", "folder", "", "/no/such/file"}) {
        SCOPED_TRACE(name);
        // Starts as true, so the check below proves that readText itself sets it to false.
        bool found = true;
        EXPECT_EQ(files().readText(name, &found), "");
        EXPECT_FALSE(found);
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_EQ(files().imageSize(name), std::nullopt);
    }
}

}  // namespace
