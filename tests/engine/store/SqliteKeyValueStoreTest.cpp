// What only the persistent store promises: values outlive the store object and the process, the file is
// used from two processes at once, and a file it cannot use is reported and left untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/support/helpers/KvSamples.h"
#include "tests/support/helpers/TempDir.h"

namespace {

using engine::SqliteKeyValueStore;

// Exit status of the helper program, or -1 when it did not run or was killed.
int runRoundtrip(const std::string& mode, const std::string& file) {
    std::string command = std::string("'") + DREAD_HELPER_kv_roundtrip + "' " + mode + " '" + file + "'";
    int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture()
        : previous_(engine::setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { engine::setLogSink(previous_); }
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

class SqliteStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    test_support::TempDir dir_;
};

TEST_F(SqliteStore, ValuesSurviveReopen) {
    std::string file = dir_.file("save.db");
    {
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.ok()) << store.error();
        test_support::writeKvSamples(store);
    }
    SqliteKeyValueStore reopened(file);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    for (const auto& problem : test_support::checkKvSamples(reopened)) ADD_FAILURE() << problem;
}

TEST_F(SqliteStore, SecondStoreOnTheSameFileSeesWrites) {
    std::string file = dir_.file("save.db");
    SqliteKeyValueStore writer(file);
    SqliteKeyValueStore reader(file);
    ASSERT_TRUE(writer.ok() && reader.ok());
    writer.setInt("coins", 12);
    EXPECT_EQ(reader.getInt("coins"), 12);
}

TEST_F(SqliteStore, ValuesWrittenByAKilledProcessAreReadHere) {
    std::string file = dir_.file("save.db");
    // The helper writes and ends with _Exit, without closing the store: every write must already be
    // committed.
    ASSERT_EQ(runRoundtrip("write", file), 0);
    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.ok()) << store.error();
    for (const auto& problem : test_support::checkKvSamples(store)) ADD_FAILURE() << problem;
}

TEST_F(SqliteStore, AnotherProcessReadsValuesWhileTheStoreIsOpen) {
    std::string file = dir_.file("save.db");
    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.ok()) << store.error();
    test_support::writeKvSamples(store);
    EXPECT_EQ(runRoundtrip("read", file), 0) << "the helper printed what differed";
}

TEST_F(SqliteStore, FlushPutsEveryWriteIntoTheMainFile) {
    std::string file = dir_.file("save.db");
    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.ok()) << store.error();
    test_support::writeKvSamples(store);
    store.flush();
    // A copy of the main file alone, without its -wal file, must hold everything.
    std::string copy = dir_.file("copy.db");
    std::filesystem::copy_file(file, copy);
    ASSERT_FALSE(std::filesystem::exists(copy + "-wal"));
    SqliteKeyValueStore fromCopy(copy);
    ASSERT_TRUE(fromCopy.ok()) << fromCopy.error();
    for (const auto& problem : test_support::checkKvSamples(fromCopy)) ADD_FAILURE() << problem;
}

TEST_F(SqliteStore, UsesWalJournalAndOneTable) {
    std::string file = dir_.file("save.db");
    {
        SqliteKeyValueStore store(file);
        store.setBool("x", true);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    auto firstText = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        return text;
    };
    EXPECT_EQ(firstText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(firstText("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), "1");
    EXPECT_EQ(firstText("SELECT key FROM kv"), "x");
    sqlite3_close(db);
}

TEST_F(SqliteStore, CreatesMissingParentFolders) {
    std::string file = dir_.file("a/b/c/save.db");
    SqliteKeyValueStore store(file);
    EXPECT_TRUE(store.ok()) << store.error();
    store.setInt("n", 3);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SqliteStore, UnopenablePathReportsAndKeepsValuesInMemory) {
    writeBytes(dir_.file("plain-file"), "x");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"folder under a file", dir_.file("plain-file/sub/save.db")},
        {"a folder", dir_.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SqliteKeyValueStore store(c.path);
        EXPECT_FALSE(store.ok());
        EXPECT_NE(store.error().find(c.path), std::string::npos) << store.error();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.path), std::string::npos) << log.lines[0];
        // The run goes on with this session's values.
        store.setInt("n", 4);
        store.setString("s", "kept");
        EXPECT_EQ(store.getInt("n"), 4);
        EXPECT_EQ(store.getString("s"), "kept");
        store.flush();
        EXPECT_EQ(log.lines.size(), 1u) << "writes to the stand-in store are not logged again";
    }
}

TEST_F(SqliteStore, FileThatIsNotADatabaseIsLeftUntouched) {
    std::string file = dir_.file("save.db");
    const std::string bytes = "this is the player's save from another tool, not a database\n";
    writeBytes(file, bytes);
    {
        LogCapture log;
        SqliteKeyValueStore store(file);
        EXPECT_FALSE(store.ok());
        EXPECT_NE(store.error().find(file), std::string::npos) << store.error();
        EXPECT_NE(store.error().find("not a database"), std::string::npos) << store.error();
        EXPECT_EQ(log.lines.size(), 1u);
        store.setBool("door_open", true);
        EXPECT_TRUE(store.getBool("door_open"));
        store.flush();
    }
    EXPECT_EQ(fileBytes(file), bytes);
}

TEST_F(SqliteStore, DamagedDatabaseIsReportedAndLeftUntouched) {
    std::string file = dir_.file("save.db");
    {
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.ok()) << store.error();
        // Enough rows to fill several pages, so that damage to one page leaves the header readable.
        for (int i = 0; i < 2000; ++i) store.setInt("key number " + std::to_string(i), i);
    }
    std::string bytes = fileBytes(file);
    const size_t pageSize = 4096;
    ASSERT_GT(bytes.size(), 3 * pageSize);
    for (size_t i = pageSize; i < 3 * pageSize; ++i) bytes[i] = static_cast<char>(0xA5);
    writeBytes(file, bytes);

    LogCapture log;
    {
        SqliteKeyValueStore store(file);
        EXPECT_FALSE(store.ok());
        EXPECT_NE(store.error().find(file), std::string::npos) << store.error();
        store.setInt("key number 1", -1);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("left untouched"), std::string::npos) << log.lines[0];
    EXPECT_EQ(fileBytes(file), bytes);
}

}  // namespace
