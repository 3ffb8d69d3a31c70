#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <atomic>
#include <utility>
#include <vector>
#include <system_error>
#include <thread>

#include "engine/app/Log.h"

namespace engine {
namespace {

// Another process (a second copy of the game, a tool reading the save) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kMemoryNote = "this run's progress is kept in memory only";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Runs `sql` and gives the first column of its first row as text ("" when it returns no row).
int queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    result.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (text) result = reinterpret_cast<const char*>(text);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// quick_check lists one problem per line under a "*** in database main ***" heading; the first says enough.
std::string firstProblem(const std::string& report) {
    size_t start = 0;
    if (report.compare(0, 3, "***") == 0) {
        size_t heading = report.find('\n');
        start = heading == std::string::npos ? report.size() : heading + 1;
    }
    size_t end = report.find('\n', start);
    return report.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

StoreNotice::Kind kindOfWriteFailure(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return StoreNotice::Kind::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return StoreNotice::Kind::ReadOnly;
        default:
            return StoreNotice::Kind::CannotSave;
    }
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken already.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

// Commits the batches handed to it in the order they came, each in one transaction, and checkpoints when
// asked: on a thread of its own, or at once on the caller's thread when built without one. It owns the
// connection from the end of the open until it is destroyed, which waits for what is queued and closes the
// connection. After a failure it commits nothing more and keeps the failure for the game thread to take.
class SqliteKeyValueStore::Writer {
public:
    using Batch = std::map<std::string, Value>;
    // About four seconds of frames that each wrote something.
    static constexpr size_t kMaxQueued = 256;
    // How long a batch may wait for the writer to look: about a frame. What a killed process loses is at most
    // this much more than the transaction in progress.
    static constexpr std::chrono::milliseconds kLookEvery{15};

    Writer(sqlite3* db, bool thread, std::function<void(uint64_t)> onCommitted)
        : db_(db), onCommitted_(std::move(onCommitted)) {
        // Prepared once for the life of the connection: parsing them again each frame costs more than the
        // transaction's own work.
        for (auto [sql, statement] : {std::pair{"BEGIN", &begin_}, {"COMMIT", &commit_}, {kUpsert, &upsert_}})
            sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
#ifndef __EMSCRIPTEN__
        if (thread) thread_ = std::thread([this] { run(); });
#else
        (void)thread;
#endif
    }

    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        for (sqlite3_stmt* statement : {begin_, commit_, upsert_}) sqlite3_finalize(statement);
        // Closing the last connection checkpoints the WAL into the main file.
        sqlite3_close(db_);
    }

    // Queues the batch (numbered `number`); O(1) on the caller's side when there is a thread.
    void submit(Batch&& batch, uint64_t number) { add(Job{std::move(batch), number, false}); }
    void checkpoint() { add(Job{{}, 0, true}); }

    // Returns once everything queued is done.
    void drain() {
        std::unique_lock lock(mutex_);
        if (queue_.empty() && !working_) return;
        wake_.notify_one();
        idle_.wait(lock, [this] { return queue_.empty() && !working_; });
    }

    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Valid once failed() is true.
    int failureCode() const { return failureCode_; }
    const std::string& failureMessage() const { return failureMessage_; }
    // Checkpoints that failed since the last call (they only leave the WAL longer).
    std::vector<std::string> takeCheckpointProblems() {
        std::lock_guard lock(mutex_);
        return std::exchange(checkpointProblems_, {});
    }
    uint64_t fileChanges() const { return fileChanges_.load(std::memory_order_relaxed); }

private:
    struct Job {
        Batch batch;
        uint64_t number = 0;
        bool checkpoint = false;
    };

    void add(Job&& job) {
        if (!thread_.joinable()) return perform(job);
        std::unique_lock lock(mutex_);
        // A file far slower than the frames (a stalled disk) holds the game back rather than filling the
        // memory with batches.
        if (queue_.size() >= kMaxQueued) {
            wake_.notify_one();
            roomy_.wait(lock, [this] { return queue_.size() < kMaxQueued; });
        }
        // No wake-up: waking a sleeping thread is a system call that would cost the frame more than the
        // hand-over itself. The writer comes to look soon enough.
        queue_.push_back(std::move(job));
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait_for(lock, kLookEvery, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                if (stopping_) return;  // with nothing left to commit
                continue;
            }
            Job job = std::move(queue_.front());
            queue_.pop_front();
            if (queue_.size() + 1 == kMaxQueued) roomy_.notify_one();
            working_ = true;
            lock.unlock();
            perform(job);
            lock.lock();
            working_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    void perform(Job& job) {
        if (failed()) return;  // a failed save stays failed; the game goes on in memory
        if (job.checkpoint) {
            if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
                fileChanges_.fetch_add(1, std::memory_order_relaxed);
            } else {
                std::lock_guard lock(mutex_);
                checkpointProblems_.push_back(sqlite3_errmsg(db_));
            }
            return;
        }
        const int rc = commitBatch(job.batch);
        // The batch's memory goes here, off the game thread.
        job.batch.clear();
        if (rc != SQLITE_OK) {
            failureCode_ = rc;
            failureMessage_ = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            failed_.store(true, std::memory_order_release);
            return;
        }
        fileChanges_.fetch_add(1, std::memory_order_relaxed);
        if (onCommitted_) onCommitted_(job.number);
    }

    int commitBatch(const Batch& batch) {
        if (!begin_ || !commit_ || !upsert_) return sqlite3_errcode(db_);
        int rc = step(begin_);
        for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
            const std::string& key = it->first;
            // SQLITE_STATIC: the key and the text outlive the step that uses them.
            sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (const bool* b = std::get_if<bool>(&it->second)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::Bool));
                sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
            } else if (const int32_t* n = std::get_if<int32_t>(&it->second)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::Int));
                sqlite3_bind_int64(upsert_, 3, *n);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::String));
                sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            rc = step(upsert_);
        }
        sqlite3_clear_bindings(upsert_);
        return rc == SQLITE_OK ? step(commit_) : rc;
    }

    static int step(sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    sqlite3* const db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    const std::function<void(uint64_t)> onCommitted_;

    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: a job, or stop
    std::condition_variable idle_;  // drain(): nothing queued, nothing being done
    std::condition_variable roomy_;  // add(): the queue has room again
    std::deque<Job> queue_;
    bool working_ = false;
    bool stopping_ = false;
    std::vector<std::string> checkpointProblems_;

    // Written by the writer before failed_ is set, read by the game thread after it sees it set.
    std::atomic<bool> failed_{false};
    int failureCode_ = SQLITE_OK;
    std::string failureMessage_;
    std::atomic<uint64_t> fileChanges_{0};

    std::thread thread_;  // last: started once everything above is built
};

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, Options options) : path_(std::move(path)) {
    open(options);
    if (db_) writer_ = std::make_unique<Writer>(std::exchange(db_, nullptr), options.writerThread,
                                                std::move(options.onCommitted));
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    commit();
    drain();
    writer_.reset();
}

bool SqliteKeyValueStore::ok() const {
    return writer_ && !writer_->failed();
}

uint64_t SqliteKeyValueStore::fileChanges() const {
    return fileChanges_ + (writer_ ? writer_->fileChanges() : 0);
}

void SqliteKeyValueStore::takeWriterFailure() {
    if (!writer_ || !writer_->failed()) return;
    const int rc = writer_->failureCode();
    const std::string message = writer_->failureMessage();
    fileChanges_ += writer_->fileChanges();
    // The writer commits nothing after its failure: what is queued is dropped, and lives on in the mirror.
    writer_.reset();
    fallBackToMemory(kindOfWriteFailure(rc), message);
}

void SqliteKeyValueStore::open(const Options& options) {
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            return fallBackToMemory(StoreNotice::Kind::CannotSave,
                                    "cannot create folder '" + parent.string() + "': " + ec.message());
        }
    }
    if (std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec)) {
        return fallBackToMemory(StoreNotice::Kind::CannotSave, "it is a folder or a special file, not a file");
    }

    std::string message;
    int rc = openAndCheck(options, message);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        const std::string damage = message;
        closeDatabase();
        if (!keepAside()) return;
        log("key-value store: '%s' was damaged (%s); it is kept as '%s' and a fresh save starts",
            path_.c_str(), damage.c_str(), keptAside_.c_str());
        notice_ = {StoreNotice::Kind::DamagedKeptAside, keptAside_};
        rc = openAndCheck(options, message);
    }
    if (rc != SQLITE_OK) {
        // A file we can read but not write still gives the player their progress.
        closeDatabase();
        if (!loadReadOnly(options)) message += "; its values could not be read either";
        return fallBackToMemory(kindOfWriteFailure(rc), message);
    }
    if (!loadMirror(message)) {
        closeDatabase();
        return fallBackToMemory(StoreNotice::Kind::CannotSave, message);
    }
}

int SqliteKeyValueStore::openAndCheck(const Options& options, std::string& message) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options.vfs);
    if (rc != SQLITE_OK) {
        message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return rc;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Check before anything writes: switching the journal mode rewrites the header, and a damaged file must
    // be kept aside as it is. A file that is not a database fails here too ("file is not a database").
    std::string result;
    rc = queryText(db_, "PRAGMA quick_check", result);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return rc;
    }
    if (result != "ok") {
        message = "integrity check: " + firstProblem(result);
        return SQLITE_CORRUPT;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        message = "the file is read-only";
        return SQLITE_READONLY;
    }
    // WAL needs the -wal and -shm files beside the save: a read-only folder fails here or at the probe below.
    if ((rc = queryText(db_, "PRAGMA journal_mode = WAL", result)) != SQLITE_OK ||
        (rc = exec(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK ||
        (rc = exec(db_, kCreateTable)) != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return rc;
    }
    if (result != "wal") {
        log("key-value store '%s': journal mode is '%s', not WAL", path_.c_str(), result.c_str());
    }
    // Take the write lock once, so that a save that cannot be written is found now and not at the first
    // commit in the middle of play.
    if ((rc = exec(db_, "BEGIN IMMEDIATE")) != SQLITE_OK || (rc = exec(db_, "COMMIT")) != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        return rc;
    }
    return SQLITE_OK;
}

bool SqliteKeyValueStore::loadReadOnly(const Options& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return true;  // nothing saved yet
    // immutable=1: read without locks or journal files, which a read-only folder cannot hold. Nothing else
    // writes the file while the game could not.
    std::string uri = "file:";
    for (char c : path_) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    bool loaded = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options.vfs) ==
                  SQLITE_OK;
    std::string message;
    loaded = loaded && loadMirror(message);
    closeDatabase();
    return loaded;
}

bool SqliteKeyValueStore::keepAside() {
    keptAside_ = asideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, keptAside_, ec);
    if (ec) {
        const std::string aside = keptAside_;
        keptAside_.clear();
        fallBackToMemory(StoreNotice::Kind::CannotSave,
                         "the file is damaged and cannot be renamed to '" + aside + "': " + ec.message());
        return false;
    }
    // The journal files belong to the damaged file; they go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::filesystem::exists(path_ + suffix, ec)) {
            std::filesystem::rename(path_ + suffix, keptAside_ + suffix, ec);
        }
    }
    return true;
}

bool SqliteKeyValueStore::loadMirror(std::string& message) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        // A read-only file that never had the table holds nothing to load.
        const bool hasTable = sqlite3_table_column_metadata(db_, "main", "kv", nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr) == SQLITE_OK;
        return !hasTable;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        if (!keyText) continue;
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        // The value's storage class is checked too, so a hand-edited row of the wrong kind reads as absent.
        const int type = sqlite3_column_int(statement, 1);
        const int storage = sqlite3_column_type(statement, 2);
        if (type == static_cast<int>(ValueType::String) && storage == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(statement, 2);
            // Text is taken with its byte count, so embedded zero bytes survive.
            mirror_.setString(key, std::string(reinterpret_cast<const char*>(text),
                                               static_cast<size_t>(sqlite3_column_bytes(statement, 2))));
        } else if (storage == SQLITE_INTEGER && type == static_cast<int>(ValueType::Bool)) {
            mirror_.setBool(key, sqlite3_column_int64(statement, 2) != 0);
        } else if (storage == SQLITE_INTEGER && type == static_cast<int>(ValueType::Int)) {
            sqlite3_int64 stored = sqlite3_column_int64(statement, 2);
            if (stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max())
                mirror_.setInt(key, static_cast<int32_t>(stored));
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        message = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqliteKeyValueStore::fallBackToMemory(StoreNotice::Kind kind, const std::string& why) {
    error_ = "'" + path_ + "': " + why;
    log("key-value store: cannot save to %s; %s", error_.c_str(), kMemoryNote);
    notice_ = {kind, error_};
}

void SqliteKeyValueStore::closeDatabase() {
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    return mirror_.getBool(key, defaultValue);
}

int32_t SqliteKeyValueStore::getInt(const std::string& key, int32_t defaultValue) const {
    return mirror_.getInt(key, defaultValue);
}

std::string SqliteKeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    return mirror_.getString(key, defaultValue);
}

void SqliteKeyValueStore::write(const std::string& key, Value value) {
    if (writer_) pending_[key] = std::move(value);
}

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    mirror_.setBool(key, value);
    write(key, value);
}

void SqliteKeyValueStore::setInt(const std::string& key, int32_t value) {
    mirror_.setInt(key, value);
    write(key, value);
}

void SqliteKeyValueStore::setString(const std::string& key, const std::string& value) {
    mirror_.setString(key, value);
    write(key, value);
}

void SqliteKeyValueStore::commit() {
    takeWriterFailure();
    if (writer_ && !pending_.empty()) writer_->submit(std::move(pending_), ++batchesHandedOver_);
    pending_.clear();
    // Without a thread the transaction has run already.
    takeWriterFailure();
}

void SqliteKeyValueStore::drain() {
    if (writer_) writer_->drain();
    takeWriterFailure();
}

void SqliteKeyValueStore::flush() {
    commit();
    if (!writer_) return;
    writer_->checkpoint();
    drain();
    if (!writer_) return;
    for (const std::string& problem : writer_->takeCheckpointProblems())
        log("key-value store '%s': checkpoint failed: %s", path_.c_str(), problem.c_str());
}

StoreNotice SqliteKeyValueStore::takeNotice() {
    takeWriterFailure();
    StoreNotice notice = std::move(notice_);
    notice_ = {};
    return notice;
}

}  // namespace engine
