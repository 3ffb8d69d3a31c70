// The save store: booleans, integers and strings under string keys, each read with a default (false, 0,
// empty). The store turns every key into a stored key by appending its prefix; callers never see the prefix.
// clear() makes every value read as its default.
//
// Every write and every clear goes through this class, which tells the process's DBFollower, if there is
// one: whatever is kept beside the values and derived from them (the inventory's held tools) follows each
// change as it happens and so can never disagree with them.
#pragma once

#include <cstdint>
#include <string>

class DBService;

// Keeps something derived from the values of the save services. The process has at most one
// (DBService::setFollower); it is told of each change after it is made.
class DBFollower {
public:
    virtual ~DBFollower() = default;
    // `key` (as the caller named it, without the prefix) was written through `service`.
    virtual void written(const DBService& service, const std::string& key) = 0;
    // Every value of `service` now reads as its default.
    virtual void cleared(const DBService& service) = 0;
};

class DBService {
public:
    DBService() : identity_(nextIdentity()) {}
    virtual ~DBService() = default;
    DBService(const DBService&) = delete;
    DBService& operator=(const DBService&) = delete;

    virtual bool getBooleanByKey(const std::string& key) const = 0;
    virtual int32_t getIntByKey(const std::string& key) const = 0;
    virtual std::string getStringByKey(const std::string& key) const = 0;
    void setBooleanByKey(const std::string& key, bool value) const;
    void setIntByKey(const std::string& key, int32_t value) const;
    void setStringByKey(const std::string& key, const std::string& value) const;
    void clear();

    // Names the values this service reads, for a follower that keeps something derived from them: equal
    // while they change only by this service's writes and clears, different for another service object or
    // once the service reads another store.
    struct Source {
        uint64_t service = 0;
        uint64_t store = 0;
        bool operator==(const Source&) const = default;
    };
    Source source() const { return {identity_, storeIdentity()}; }

    // The follower told of every change from now on (null: none). It unsets itself before it goes.
    static void setFollower(DBFollower* follower);

protected:
    virtual void writeBool(const std::string& key, bool value) const = 0;
    virtual void writeInt(const std::string& key, int32_t value) const = 0;
    virtual void writeString(const std::string& key, const std::string& value) const = 0;
    // The default: moves every later read onto fresh stored keys.
    virtual void clearValues();
    // What a store swap under the service changes (0 for a service whose values are its own).
    virtual uint64_t storeIdentity() const { return 0; }

    std::string storedKey(const std::string& key) const { return key + prefix; }
    std::string prefix = "Prefix_Key";

private:
    static uint64_t nextIdentity() {
        static uint64_t counter = 0;
        return ++counter;
    }
    const uint64_t identity_;
};
