/*
 * Reads and writes saved values in the engine's key-value store, under the caller's key plus the
 * prefix. The base class's public setters reach the write methods here and tell the follower
 * afterwards. Each call looks the store up again, so a swapped store is used from the next call
 * on.
 */
#include "save/DBServiceImpl.h"

#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"
#include "save/HelperDb.h"

namespace {
engine::KeyValueStore* engineStore() {
    return engine::Director::exists() ? &engine::Director::instance().getKeyValueStore() : nullptr;
}
}  // namespace

bool DBServiceImpl::getBooleanByKey(const std::string& key) const {
    engine::KeyValueStore* store = engineStore();
    return store ? store->getBool(storedKey(key), false) : false;
}

int32_t DBServiceImpl::getIntByKey(const std::string& key) const {
    engine::KeyValueStore* store = engineStore();
    return store ? store->getInt(storedKey(key), 0) : 0;
}

std::string DBServiceImpl::getStringByKey(const std::string& key) const {
    engine::KeyValueStore* store = engineStore();
    return store ? store->getString(storedKey(key), "") : std::string();
}

void DBServiceImpl::writeBool(const std::string& key, bool value) const {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    // The stored key is registered, not the caller's key, because clear() resets exactly the names
    // it finds in the registry. A value written without this step would survive a clear.
    HelperDb::onAddKey(HelperDb::kBoolKeys, storedKey(key));
    store->setBool(storedKey(key), value);
}

void DBServiceImpl::writeInt(const std::string& key, int32_t value) const {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    HelperDb::onAddKey(HelperDb::kIntKeys, storedKey(key));
    store->setInt(storedKey(key), value);
}

void DBServiceImpl::writeString(const std::string& key, const std::string& value) const {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    HelperDb::onAddKey(HelperDb::kStringKeys, storedKey(key));
    store->setString(storedKey(key), value);
}

// Replaces the base class's prefix change. That prefix lives only in this object, so after a
// restart the old one would return and the cleared values with it.
void DBServiceImpl::clearValues() {
    HelperDb::clear();
}

// A swapped store changes this number, which makes source() compare unequal and shows a follower
// that its derived data is out of date.
uint64_t DBServiceImpl::storeIdentity() const {
    engine::KeyValueStore* store = engineStore();
    return store ? store->identity() : 0;
}
