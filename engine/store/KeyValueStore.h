// Typed key-value storage: booleans, integers and strings by key, each read with a default.
// Two implementations share this interface: SqliteKeyValueStore (persistent, one file) and
// MemoryKeyValueStore (one run only, used by tests). A key holds one value; writing it with another
// type replaces the earlier value, and reading it with another type than it was written yields the default.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool getBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual int32_t getInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = {}) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Makes every write so far durable. Writes are committed one by one already; this is the point
    // where the app may be killed without another callback (going to the background).
    virtual void flush() {}
};

}  // namespace engine
