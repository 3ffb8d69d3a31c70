// The persistent key-value store: one SQLite file with one table (key, type, value).
//
// Reads are answered from an in-memory mirror of the table, loaded at open, so they never touch SQLite and
// always see this run's writes. Writes go to the mirror at once and are gathered until commit(), which the
// Director calls at the end of every frame: all the writes of one frame (one player action, one New Game)
// become one batch, made durable in one transaction, or not at all. The file is in WAL journal mode with
// synchronous=NORMAL: a committed batch survives the process being killed at any point; a power cut may lose
// the last batches but never corrupts the file.
//
// On the desktop the transactions run on a writer thread of the store's own, so a frame never waits for the
// file: commit() hands the frame's batch over and returns, the writer commits the batches in the order they
// came, and from the open on it alone uses the connection. drain() waits until every batch handed over is in
// the file; the destructor, flush() and a store swap drain. A process killed in between loses the batches
// the writer had not committed yet, whole, never part of one. Without threads (the browser) commit() runs
// the transaction before it returns.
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
// (takeNotice). ok() is false while writes do not reach the file; error() says why. A failed transaction on
// the writer thread stops the writer; the game thread finds it at its next commit(), drain() or takeNotice()
// and goes on in memory exactly as after a failure at open.
// Only the game thread calls a store; the writer is its private helper.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
#ifdef __EMSCRIPTEN__
        static constexpr bool kThreads = false;
#else
        static constexpr bool kThreads = true;
#endif
        // Commit on a writer thread (false: in commit(), on the caller's thread).
        bool writerThread = kThreads;
        // Told of each batch (numbered from 1, see batchesHandedOver) once it is in the file; on the writer's
        // thread. For tests that kill the game and must know what was committed.
        std::function<void(uint64_t batch)> onCommitted;
    };

    // Opens or creates the file, creating missing parent folders.
    explicit SqliteKeyValueStore(std::string path) : SqliteKeyValueStore(std::move(path), Options{}) {}
    SqliteKeyValueStore(std::string path, Options options);
    // Commits what is pending, then closes (which checkpoints the WAL into the main file).
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // False when writes do not reach the file and this run's values live in memory only (a failure on the
    // writer thread shows here at once, in error() and the notice once the game thread has found it).
    bool ok() const;
    // Why writes do not reach the file ("" when ok()).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was kept aside at open ("" when it was not).
    const std::string& keptAsidePath() const { return keptAside_; }
    // How many times this run has changed the file since it was opened (a commit with writes, a checkpoint).
    // A host that keeps a copy of the file elsewhere (the browser build, in IndexedDB) copies it again when
    // this grows.
    uint64_t fileChanges() const;
    // How many batches commit() has handed to the writer since the open.
    uint64_t batchesHandedOver() const { return batchesHandedOver_; }
    // Whether the next commit() hands a batch over.
    bool hasPendingWrites() const { return writer_ && !pending_.empty(); }

    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;

    // Hands every write since the last commit to the writer as one batch, for one transaction; nothing when
    // there are none.
    void commit() override;
    // Waits until every batch handed over is in the file (or the writer failed).
    void drain();
    // commit() and drain(), then copies the WAL into the main file (a passive checkpoint).
    void flush() override;

    // Of the values as this run sees them (the mirror).
    std::string digest() const override { return mirror_.digest(); }
    StoreNotice takeNotice() override;

private:
    // Stored in the `type` column; the numbers are part of the file format.
    enum class ValueType : int { Bool = 1, Int = 2, String = 3 };
    using Value = std::variant<bool, int32_t, std::string>;

    class Writer;

    // Opens the file into db_ and loads the mirror; on failure leaves db_ null with error_ and the notice set.
    void open(const Options& options);
    // When the writer has failed: stops it and goes on in memory.
    void takeWriterFailure();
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
    // Only while opening; then the writer's.
    sqlite3* db_ = nullptr;
    std::unique_ptr<Writer> writer_;
    MemoryKeyValueStore mirror_;
    // The latest value of each key written since the last commit.
    std::map<std::string, Value> pending_;
    StoreNotice notice_;
    // Of writers gone.
    uint64_t fileChanges_ = 0;
    uint64_t batchesHandedOver_ = 0;
};

}  // namespace engine
