// The persistent key-value store: one SQLite file with one table (key, type, value).
// Every write is committed on its own (autocommit) through statements prepared once at open; the file is in
// WAL journal mode, so a committed write survives the process being killed at any point.
//
// A file that cannot be opened (an unwritable folder, a file that is not a database, a damaged database)
// never crashes the game: the store logs the reason once, keeps this run's values in memory, and leaves the
// file exactly as it was so that the player's earlier progress can still be recovered from it.
// ok() tells which case holds; error() names the path and SQLite's message.
// Single-threaded: only the game thread uses a store.
#pragma once

#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens or creates the file, creating missing parent folders.
    explicit SqliteKeyValueStore(std::string path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // False when the file could not be used and values live in memory for this run only.
    bool ok() const { return db_ != nullptr; }
    // Why the file could not be used ("" when ok()).
    std::string error() const { return error_; }
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;

    // Copies the WAL into the main file (a passive checkpoint), so that the file alone holds every write.
    void flush() override;

private:
    // Stored in the `type` column; the numbers are part of the file format.
    enum class ValueType : int { Bool = 1, Int = 2, String = 3 };

    bool open();
    void closeDatabase();
    // Steps the select for `key`; true when it stands on a row holding a value of `type`.
    // The caller reads the value column and then resets the statement.
    bool selectRow(const std::string& key, ValueType type) const;
    void finishSelect() const;
    // Binds key and type, lets `bindValue` bind the value, runs the upsert.
    template <typename BindValue>
    void write(const std::string& key, ValueType type, BindValue bindValue);

    std::string path_;
    std::string error_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryKeyValueStore fallback_;  // used only when the file could not be opened
};

}  // namespace engine
