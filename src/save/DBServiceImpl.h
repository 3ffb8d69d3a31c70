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
    std::string getStringByKey(const std::string& key) const override;

protected:
    void writeBool(const std::string& key, bool value) const override;
    void writeInt(const std::string& key, int32_t value) const override;
    void writeString(const std::string& key, const std::string& value) const override;
    void clearValues() override;
    // The engine's store, which the Director may swap.
    uint64_t storeIdentity() const override;
};
