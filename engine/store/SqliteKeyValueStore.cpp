#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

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

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, Options options) : path_(std::move(path)) {
    open(options);
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    commit();
    closeDatabase();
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
    if (db_) pending_[key] = std::move(value);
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
    if (!db_ || pending_.empty()) {
        pending_.clear();
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    int rc = exec(db_, "BEGIN");
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        // SQLITE_STATIC: the key and the text outlive the step that uses them.
        sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const bool* b = std::get_if<bool>(&it->second)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::Bool));
            sqlite3_bind_int(upsert, 3, *b ? 1 : 0);
        } else if (const int32_t* n = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::Int));
            sqlite3_bind_int64(upsert, 3, *n);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::String));
            sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = sqlite3_step(upsert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert);
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    std::string message = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db_);
    sqlite3_finalize(upsert);
    pending_.clear();
    if (rc == SQLITE_OK) ++fileChanges_;
    if (rc != SQLITE_OK) {
        exec(db_, "ROLLBACK");
        closeDatabase();
        fallBackToMemory(kindOfWriteFailure(rc), message);
    }
}

void SqliteKeyValueStore::flush() {
    commit();
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        log("key-value store '%s': checkpoint failed: %s", path_.c_str(), sqlite3_errmsg(db_));
    } else {
        ++fileChanges_;
    }
}

StoreNotice SqliteKeyValueStore::takeNotice() {
    StoreNotice notice = std::move(notice_);
    notice_ = {};
    return notice;
}

}  // namespace engine
