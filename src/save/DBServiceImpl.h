// The persistent save store: the same keys as the in-memory store, kept in the engine's key-value store
// (Director::getKeyValueStore()) under key + prefix, so progress survives a restart. Every write is
// recorded in the key registry (HelperDb) first; clear() resets every registered key to its default.
//
// Once the engine has been torn down at process exit, reads give defaults and writes are dropped.
#pragma once

#include "save/DBService.h"

class DBServiceImpl : public DBService {
public:
    bool getBooleanByKey(const std::string& key) const override;
    int32_t getIntByKey(const std::string& key) const override;
    void setBooleanByKey(const std::string& key, bool value) const override;
    void setIntByKey(const std::string& key, int32_t value) const override;
    void setStringByKey(const std::string& key, const std::string& value) const override;
    std::string getStringByKey(const std::string& key) const override;
    void clear() override;
};
