// The save store: booleans, integers and strings under string keys, each read with a default (false, 0,
// empty). The store turns every key into a stored key by appending its prefix; callers never see the prefix.
// clear() makes every value read as its default.
#pragma once

#include <cstdint>
#include <string>

class DBService {
public:
    virtual ~DBService() = default;
    virtual bool getBooleanByKey(const std::string& key) const = 0;
    virtual int32_t getIntByKey(const std::string& key) const = 0;
    virtual void setBooleanByKey(const std::string& key, bool value) const = 0;
    virtual void setIntByKey(const std::string& key, int32_t value) const = 0;
    virtual void setStringByKey(const std::string& key, const std::string& value) const = 0;
    virtual std::string getStringByKey(const std::string& key) const = 0;
    virtual void clear();

protected:
    std::string storedKey(const std::string& key) const { return key + prefix; }
    std::string prefix = "Prefix_Key";
};
