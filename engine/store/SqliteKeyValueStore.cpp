#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/app/Log.h"

namespace engine {
namespace {

// Another process (a second copy of the game, a tool reading the save) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kFallbackNote =
    "this run's values are kept in memory only and the file is left untouched";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// First column of the first row of `sql` as text; false (with SQLite's message in `error`) when it fails.
bool queryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        result.clear();
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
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

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_STATIC: the key outlives the step that uses it, and the binding is cleared right after.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {
    if (!open()) {
        closeDatabase();
        log("key-value store: cannot use %s; %s", error_.c_str(), kFallbackNote);
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    closeDatabase();
}

bool SqliteKeyValueStore::open() {
    auto fail = [this](const std::string& what) {
        error_ = "'" + path_ + "': " + what;
        return false;
    };
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail("cannot create folder '" + parent.string() + "': " + ec.message());
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // db_ may still hold a handle that carries the message; closeDatabase() releases it.
        return fail(db_ ? sqlite3_errmsg(db_) : "out of memory");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Check before anything writes: switching the journal mode rewrites the header, and a damaged file must
    // stay as it is. A file that is not a database fails here too ("file is not a database").
    std::string result, message;
    if (!queryText(db_, "PRAGMA quick_check", result, message)) return fail(message);
    if (result != "ok") return fail("the database is damaged (" + firstProblem(result) + ")");

    if (!queryText(db_, "PRAGMA journal_mode = WAL", result, message)) return fail(message);
    if (result != "wal") {
        log("key-value store '%s': journal mode is '%s', not WAL", path_.c_str(), result.c_str());
    }

    char* execError = nullptr;
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &execError) != SQLITE_OK) {
        std::string text = execError ? execError : sqlite3_errmsg(db_);
        sqlite3_free(execError);
        return fail(text);
    }
    // Persistent: these two statements run for the whole life of the store.
    if (sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db_));
    }
    return true;
}

void SqliteKeyValueStore::closeDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::selectRow(const std::string& key, ValueType type) const {
    bindKey(select_, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        // The value's storage class is checked too, so a hand-edited row of the wrong kind reads as absent.
        int expected = type == ValueType::String ? SQLITE_TEXT : SQLITE_INTEGER;
        return sqlite3_column_int(select_, 0) == static_cast<int>(type) &&
               sqlite3_column_type(select_, 1) == expected;
    }
    if (rc != SQLITE_DONE) {
        log("key-value store '%s': cannot read key '%s': %s", path_.c_str(), key.c_str(),
            sqlite3_errmsg(db_));
    }
    return false;
}

void SqliteKeyValueStore::finishSelect() const {
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
}

bool SqliteKeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    if (!db_) return fallback_.getBool(key, defaultValue);
    bool value = selectRow(key, ValueType::Bool) ? sqlite3_column_int64(select_, 1) != 0 : defaultValue;
    finishSelect();
    return value;
}

int32_t SqliteKeyValueStore::getInt(const std::string& key, int32_t defaultValue) const {
    if (!db_) return fallback_.getInt(key, defaultValue);
    int32_t value = defaultValue;
    if (selectRow(key, ValueType::Int)) {
        sqlite3_int64 stored = sqlite3_column_int64(select_, 1);
        if (stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max()) {
            value = static_cast<int32_t>(stored);
        }
    }
    finishSelect();
    return value;
}

std::string SqliteKeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    if (!db_) return fallback_.getString(key, defaultValue);
    std::string value = defaultValue;
    if (selectRow(key, ValueType::String)) {
        // Text is taken with its byte count, so embedded zero bytes survive.
        const unsigned char* text = sqlite3_column_text(select_, 1);
        int bytes = sqlite3_column_bytes(select_, 1);
        value = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                     : std::string();
    }
    finishSelect();
    return value;
}

template <typename BindValue>
void SqliteKeyValueStore::write(const std::string& key, ValueType type, BindValue bindValue) {
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    bindValue(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        log("key-value store '%s': cannot write key '%s': %s", path_.c_str(), key.c_str(),
            sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    if (!db_) return fallback_.setBool(key, value);
    write(key, ValueType::Bool, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

void SqliteKeyValueStore::setInt(const std::string& key, int32_t value) {
    if (!db_) return fallback_.setInt(key, value);
    write(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void SqliteKeyValueStore::setString(const std::string& key, const std::string& value) {
    if (!db_) return fallback_.setString(key, value);
    write(key, ValueType::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

void SqliteKeyValueStore::flush() {
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        log("key-value store '%s': checkpoint failed: %s", path_.c_str(), sqlite3_errmsg(db_));
    }
}

}  // namespace engine
