// Typed key-value storage: booleans, integers and strings by key, each read with a default.
// Two implementations share this interface: SqliteKeyValueStore (persistent, one file) and
// MemoryKeyValueStore (one run only, used by tests). A key holds one value; writing it with another
// type replaces the earlier value, and reading it with another type than it was written yields the default.
//
// Reads always see every earlier write of this run. How writes reach durable storage is the
// implementation's business: the persistent store gathers them and makes them durable together at
// commit(), which the Director calls at the end of every frame, so that one player action is saved whole
// or not at all.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Something about the save that the player must be told, once (see KeyValueStore::takeNotice).
struct StoreNotice {
    enum class Kind {
        None,
        // The save file was damaged or was not a save at all: it was renamed to `detail` and a fresh save
        // started.
        DamagedKeptAside,
        // Progress cannot be written: the file or its folder is read-only. `detail` names the file and why.
        ReadOnly,
        // Progress cannot be written: the disk is full.
        DiskFull,
        // Progress cannot be written for another reason; `detail` says which.
        CannotSave,
    };
    Kind kind = Kind::None;
    std::string detail;
};

class KeyValueStore {
public:
    KeyValueStore() : identity_(nextIdentity()) {}
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Different for every store object the process makes, even one at the address of a destroyed store:
    // lets a caller that keeps something derived from a store's values know when the store was replaced.
    uint64_t identity() const { return identity_; }

    virtual bool getBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual int32_t getInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = {}) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Makes every write since the last commit durable, all together. Called at the end of every frame.
    virtual void commit() {}
    // commit(), and then whatever makes the file alone hold everything; the point where the app may be
    // killed without another callback (going to the background, quitting).
    virtual void flush() { commit(); }

    // A fingerprint of every key with its type and value: two stores holding the same values give the same
    // digest. For tests and tools that compare saves.
    virtual std::string digest() const = 0;

    // The notice the player has not been shown yet, then Kind::None until something new happens.
    virtual StoreNotice takeNotice() { return {}; }

private:
    static uint64_t nextIdentity() {
        static uint64_t counter = 0;
        return ++counter;
    }
    uint64_t identity_;
};

}  // namespace engine
