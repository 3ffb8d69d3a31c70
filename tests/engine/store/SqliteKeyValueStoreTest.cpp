// What only the persistent store promises: values outlive the store object and the process, the file is
// used from two processes at once, and a file it cannot use is reported and left untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <mutex>
#include <thread>
#include <sstream>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/support/helpers/FaultyVfs.h"
#include "tests/support/helpers/KvSamples.h"
#include "tests/support/helpers/TempDir.h"

namespace {

using engine::SqliteKeyValueStore;
using test_support::FaultyVfs;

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

TEST_F(SqliteStore, WritesBecomeDurableTogetherAtCommit) {
    std::string file = dir_.file("save.db");
    SqliteKeyValueStore writer(file);
    ASSERT_TRUE(writer.ok()) << writer.error();
    writer.setInt("coins", 12);
    writer.setBool("door", true);
    EXPECT_EQ(writer.getInt("coins"), 12) << "a write is read back at once, before it is committed";
    EXPECT_EQ(SqliteKeyValueStore(file).getInt("coins"), 0) << "nothing reaches the file before commit";
    writer.commit();
    writer.drain();
    SqliteKeyValueStore reader(file);
    EXPECT_EQ(reader.getInt("coins"), 12);
    EXPECT_TRUE(reader.getBool("door"));
}

// Each frame's writes are one batch; the writer commits the batches in the order they came, each whole, and
// closing the store waits for all of them. The same with the writer thread and without (the browser).
TEST_F(SqliteStore, BatchesAreCommittedInOrderEachWholeAndAllBeforeClose) {
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "writer thread" : "in commit()");
        test_support::TempDir dir;
        const std::string file = dir.file("save.db");
        std::mutex mutex;
        std::vector<uint64_t> committed;
        std::vector<std::string> seen;  // what a second connection read when each batch was told committed
        sqlite3* reader = nullptr;
        {
            SqliteKeyValueStore::Options o;
            o.writerThread = thread;
            o.onCommitted = [&](uint64_t batch) {
                std::lock_guard lock(mutex);
                committed.push_back(batch);
                sqlite3_stmt* s = nullptr;
                std::string row;
                if (sqlite3_prepare_v2(reader, "SELECT group_concat(value, ' ') FROM kv WHERE key IN ('a', 'b')", -1,
                                       &s, nullptr) == SQLITE_OK &&
                    sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
                    row = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                sqlite3_finalize(s);
                seen.push_back(row);
            };
            SqliteKeyValueStore store(file, o);
            ASSERT_TRUE(store.ok()) << store.error();
            ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            for (int frame = 1; frame <= 300; ++frame) {
                store.setInt("a", frame);
                store.setInt("b", frame);
                store.commit();
                store.commit();  // a frame without writes hands nothing over
            }
            EXPECT_EQ(store.batchesHandedOver(), 300u);
        }
        sqlite3_close(reader);
        ASSERT_EQ(committed.size(), 300u) << "closing waited for every batch";
        for (uint64_t i = 0; i < committed.size(); ++i) {
            EXPECT_EQ(committed[i], i + 1) << "in order";
            const std::string both = std::to_string(i + 1) + " " + std::to_string(i + 1);
            EXPECT_EQ(seen[i], both) << "batch " << i + 1 << " whole and in the file when told";
        }
        EXPECT_EQ(SqliteKeyValueStore(file).getInt("b"), 300);
    }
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
    store.commit();
    store.drain();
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

// A save that is not a database, or fails its integrity check, is renamed beside itself with its bytes
// intact, and a fresh save starts in its place; the player is told once.
TEST_F(SqliteStore, DamagedFileIsKeptAsideAndAFreshSaveStarts) {
    std::string damagedDb;
    {
        std::string file = dir_.file("big.db");
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.ok()) << store.error();
        // Enough rows to fill several pages, so that damage to one page leaves the header readable.
        for (int i = 0; i < 2000; ++i) store.setInt("key number " + std::to_string(i), i);
    }
    damagedDb = fileBytes(dir_.file("big.db"));
    const size_t pageSize = 4096;
    ASSERT_GT(damagedDb.size(), 3 * pageSize);
    for (size_t i = pageSize; i < 3 * pageSize; ++i) damagedDb[i] = static_cast<char>(0xA5);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", "this is the player's save from another tool, not a database\n"},
        {"damaged pages", damagedDb},
        {"truncated", damagedDb.substr(0, pageSize + 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        std::string file = dir.file("save.db");
        writeBytes(file, c.bytes);
        LogCapture log;
        {
            SqliteKeyValueStore store(file);
            EXPECT_TRUE(store.ok()) << store.error();
            ASSERT_FALSE(store.keptAsidePath().empty());
            EXPECT_EQ(store.keptAsidePath().rfind(file + ".damaged-", 0), 0u) << store.keptAsidePath();
            EXPECT_EQ(fileBytes(store.keptAsidePath()), c.bytes) << "the damaged file is kept as it was";
            engine::StoreNotice notice = store.takeNotice();
            EXPECT_EQ(notice.kind, engine::StoreNotice::Kind::DamagedKeptAside);
            EXPECT_EQ(notice.detail, store.keptAsidePath());
            EXPECT_EQ(store.takeNotice().kind, engine::StoreNotice::Kind::None) << "told once";
            EXPECT_EQ(store.getInt("key number 1", -7), -7) << "the fresh save starts empty";
            store.setBool("door_open", true);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
        SqliteKeyValueStore reopened(file);
        EXPECT_TRUE(reopened.keptAsidePath().empty()) << "the fresh save is sound";
        EXPECT_TRUE(reopened.getBool("door_open"));
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
        EXPECT_GE(files, 2u) << "nothing is deleted";
    }
}

class FaultyStore : public SqliteStore {
protected:
    void SetUp() override {
        SqliteStore::SetUp();
        FaultyVfs::install();
    }
    void TearDown() override { FaultyVfs::fault() = FaultyVfs::Fault::None; }
    static SqliteKeyValueStore::Options faulty() { return FaultyVfs::options(); }
};

// A save that cannot be written is found at open: the saved values are still there to play with, this
// run's writes stay in memory, and the player is told why once.
TEST_F(FaultyStore, ReadOnlySaveIsDetectedAtOpenAndKeepsItsValues) {
    struct Case {
        const char* name;
        FaultyVfs::Fault fault;
    };
    const Case cases[] = {
        {"read-only file", FaultyVfs::Fault::ReadOnlyFile},
        {"read-only folder", FaultyVfs::Fault::ReadOnlyFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        std::string file = dir.file("save.db");
        {
            SqliteKeyValueStore store(file);
            store.setString("CURRENT_LOCATION", "third");
        }
        const std::string before = fileBytes(file);
        FaultyVfs::fault() = c.fault;
        LogCapture log;
        {
            SqliteKeyValueStore store(file, faulty());
            EXPECT_FALSE(store.ok());
            EXPECT_NE(store.error().find(file), std::string::npos) << store.error();
            EXPECT_EQ(store.getString("CURRENT_LOCATION"), "third");
            engine::StoreNotice notice = store.takeNotice();
            EXPECT_EQ(notice.kind, engine::StoreNotice::Kind::ReadOnly) << notice.detail;
            store.setString("CURRENT_LOCATION", "four");
            store.commit();
            EXPECT_EQ(store.getString("CURRENT_LOCATION"), "four") << "play goes on in memory";
        }
        EXPECT_EQ(log.lines.size(), 1u);
        FaultyVfs::fault() = FaultyVfs::Fault::None;
        EXPECT_EQ(fileBytes(file), before);
    }
}

TEST_F(FaultyStore, DiskFillingUpMidGameGoesOnInMemoryWithEveryValue) {
    std::string file = dir_.file("save.db");
    LogCapture log;
    SqliteKeyValueStore store(file, faulty());
    ASSERT_TRUE(store.ok()) << store.error();
    store.setBool("found_matches", true);
    store.commit();
    store.drain();
    FaultyVfs::fault() = FaultyVfs::Fault::DiskFull;
    store.setBool("used_matches", true);
    store.setInt("hints", 3);
    store.commit();
    // The transaction fails on the writer thread; the frames go on, and one of them finds it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store.ok() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store.commit();
    }
    EXPECT_FALSE(store.ok());
    engine::StoreNotice notice = store.takeNotice();
    EXPECT_EQ(notice.kind, engine::StoreNotice::Kind::DiskFull) << notice.detail;
    EXPECT_NE(notice.detail.find(file), std::string::npos) << notice.detail;
    EXPECT_TRUE(store.getBool("found_matches"));
    EXPECT_TRUE(store.getBool("used_matches")) << "the failed frame's writes are kept in memory";
    store.setInt("hints", 4);
    store.commit();
    EXPECT_EQ(store.getInt("hints"), 4);
    EXPECT_EQ(store.takeNotice().kind, engine::StoreNotice::Kind::None) << "told once";
    EXPECT_EQ(log.lines.size(), 1u);

    FaultyVfs::fault() = FaultyVfs::Fault::None;
    SqliteKeyValueStore reopened(file);
    EXPECT_TRUE(reopened.getBool("found_matches"));
    EXPECT_FALSE(reopened.getBool("used_matches")) << "the failed frame is not half in the file";
    EXPECT_EQ(reopened.getInt("hints"), 0);
}

TEST_F(SqliteStore, LosingTheWalFileLeavesAnEarlierWholeSave) {
    std::string file = dir_.file("save.db");
    {
        SqliteKeyValueStore store(file);
        store.setInt("step", 1);
        store.flush();
    }
    // The helper commits and dies without a checkpoint: its frame is only in the -wal file.
    ASSERT_EQ(runRoundtrip("write", file), 0);
    ASSERT_TRUE(std::filesystem::exists(file + "-wal"));
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    SqliteKeyValueStore store(file);
    EXPECT_TRUE(store.ok()) << store.error();
    EXPECT_TRUE(store.keptAsidePath().empty());
    EXPECT_EQ(store.getInt("step"), 1);
}

}  // namespace

// The browser build copies the save to IndexedDB whenever the file changed: a commit that wrote, a
// checkpoint. A frame with no writes, or a commit that failed, must not count, or a copy would be made of
// nothing new (or a failure taken for a save).
TEST_F(FaultyStore, FileChangesCountWhatReachedTheFile) {
    SqliteKeyValueStore store(dir_.file("save.db"), faulty());
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.fileChanges(), 0u);
    store.commit();
    EXPECT_EQ(store.fileChanges(), 0u) << "a frame without writes changes nothing";
    store.setInt("coins", 1);
    store.commit();
    store.drain();
    EXPECT_EQ(store.fileChanges(), 1u);
    store.flush();
    EXPECT_EQ(store.fileChanges(), 2u) << "the checkpoint moved the frame into the main file";

    LogCapture log;
    FaultyVfs::fault() = FaultyVfs::Fault::DiskFull;
    store.setInt("coins", 2);
    store.commit();
    store.drain();
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.fileChanges(), 2u) << "a failed commit reached nothing";
}
