// The persistent key-value store: one SQLite file with one table (key, type, value).
//
// Reads are answered from an in-memory mirror of the table, loaded at open, so they never touch SQLite and
// always see this run's writes. Writes go to the mirror at once and are gathered until commit(), which the
// Director calls at the end of every frame: all the writes of one frame (one player action, one New Game)
// become durable together in one transaction, or not at all. The file is in WAL journal mode with
// synchronous=NORMAL: a committed frame survives the process being killed at any point; a power cut may lose
// the last frames but never corrupts the file.
//
// Failures never crash the game and never lose the player's data silently:
// - A file that is not a database, or whose integrity check fails, is kept aside: renamed beside itself as
//   "<file>.damaged-YYYYMMDD-HHMMSS" (with its -wal and -shm files), and a fresh save starts in its place.
//   Nothing is ever deleted.
// - A read-only file or folder is detected at open: the saved values are still read, this run's writes stay
//   in memory.
// - A commit that fails later (disk full, the file gone read-only) switches the store to memory for the rest
//   of the run with the mirror intact, so the game stays fully playable.
// Each case is logged once with the file and SQLite's message, and leaves one notice for the player
// (takeNotice). ok() is false while writes do not reach the file; error() says why.
// Single-threaded: only the game thread uses a store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"

struct sqlite3;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    struct Options {
        // The SQLite VFS to open the file through (null: the default one). Tests use one that fails writes.
        const char* vfs = nullptr;
    };

    // Opens or creates the file, creating missing parent folders.
    explicit SqliteKeyValueStore(std::string path) : SqliteKeyValueStore(std::move(path), Options{}) {}
    SqliteKeyValueStore(std::string path, Options options);
    // Commits what is pending, then closes (which checkpoints the WAL into the main file).
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // False when writes do not reach the file and this run's values live in memory only.
    bool ok() const { return db_ != nullptr; }
    // Why writes do not reach the file ("" when ok()).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was kept aside at open ("" when it was not).
    const std::string& keptAsidePath() const { return keptAside_; }
    // How many times this run has changed the file since it was opened (a commit with writes, a checkpoint).
    // A host that keeps a copy of the file elsewhere (the browser build, in IndexedDB) copies it again when
    // this grows.
    uint64_t fileChanges() const { return fileChanges_; }

    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;

    // One transaction with every write since the last commit; nothing when there are none.
    void commit() override;
    // commit(), then copies the WAL into the main file (a passive checkpoint).
    void flush() override;

    // Of the values as this run sees them (the mirror).
    std::string digest() const override { return mirror_.digest(); }
    StoreNotice takeNotice() override;

private:
    // Stored in the `type` column; the numbers are part of the file format.
    enum class ValueType : int { Bool = 1, Int = 2, String = 3 };
    using Value = std::variant<bool, int32_t, std::string>;

    // Opens the file into db_ and loads the mirror; on failure leaves db_ null with error_ and the notice set.
    void open(const Options& options);
    // Opens path_ and checks it; returns SQLite's result code (SQLITE_OK, SQLITE_NOTADB, SQLITE_CORRUPT, ...).
    int openAndCheck(const Options& options, std::string& message);
    bool keepAside();
    // Loads the mirror from a file that cannot be written; false when it cannot be read either.
    bool loadReadOnly(const Options& options);
    bool loadMirror(std::string& message);
    // Goes on in memory for the rest of the run: logs once and leaves the notice.
    void fallBackToMemory(StoreNotice::Kind kind, const std::string& why);
    void closeDatabase();
    void write(const std::string& key, Value value);

    std::string path_;
    std::string error_;
    std::string keptAside_;
    sqlite3* db_ = nullptr;
    MemoryKeyValueStore mirror_;
    // The latest value of each key written since the last commit.
    std::map<std::string, Value> pending_;
    StoreNotice notice_;
    uint64_t fileChanges_ = 0;
};

}  // namespace engine
