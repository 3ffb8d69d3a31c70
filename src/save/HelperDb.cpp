#include "save/HelperDb.h"

#include <algorithm>
#include <iterator>

#include "app/Utility.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr char kSeparator = '|';

// Null once the engine has been torn down at process exit; the registry then does nothing.
engine::KeyValueStore* engineStore() {
    return engine::Director::exists() ? &engine::Director::instance().getKeyValueStore() : nullptr;
}
}  // namespace

void HelperDb::onAddKey(const std::string& registryKey, const std::string& storedKey) {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    // Listing a key again on every write would grow the registry without bound over a long game.
    const std::vector<std::string> keys = getKeys(registryKey);
    if (std::find(keys.begin() + (keys.empty() ? 0 : 1), keys.end(), storedKey) != keys.end()) return;
    store->setString(registryKey, store->getString(registryKey) + kSeparator + storedKey);
}

std::vector<std::string> HelperDb::getKeys(const std::string& registryKey) {
    std::vector<std::string> keys;
    engine::KeyValueStore* store = engineStore();
    if (!store) return keys;
    Utility::split(store->getString(registryKey), kSeparator, std::back_inserter(keys));
    return keys;
}

void HelperDb::clear() {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    for (const std::string& key : getKeys(kBoolKeys)) store->setBool(key, false);
    for (const std::string& key : getKeys(kIntKeys)) store->setInt(key, 0);
    for (const std::string& key : getKeys(kStringKeys)) store->setString(key, "");
}
