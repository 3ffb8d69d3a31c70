#include "save/HelperDb.h"

#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "app/Utility.h"
#include "engine/app/ProcessState.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr char kSeparator = '|';

// Null once the engine has been torn down at process exit; the registry then does nothing.
engine::KeyValueStore* engineStore() {
    return engine::Director::exists() ? &engine::Director::instance().getKeyValueStore() : nullptr;
}

// The registries as this process knows them, so that a write does not re-read and re-split the stored
// string: only HelperDb writes the registry keys, so the copy stays true for as long as the store is the
// same object.
struct KnownRegistry {
    uint64_t store = 0;
    std::string text;
    std::unordered_set<std::string> keys;
};

KnownRegistry& known(engine::KeyValueStore& store, const std::string& registryKey) {
    // A saver that runs at exit after this copy is gone gets a fresh one, read again from the store.
    struct Registries {
        std::unordered_map<std::string, KnownRegistry> byKey;
    };
    KnownRegistry& registry = engine::ProcessState::get<Registries>().byKey[registryKey];
    if (registry.store != store.identity()) {
        registry.store = store.identity();
        registry.text = store.getString(registryKey);
        registry.keys.clear();
        std::vector<std::string> pieces;
        Utility::split(registry.text, kSeparator, std::back_inserter(pieces));
        registry.keys.insert(pieces.begin() + (pieces.empty() ? 0 : 1), pieces.end());
    }
    return registry;
}
}  // namespace

void HelperDb::onAddKey(const std::string& registryKey, const std::string& storedKey) {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    // Listing a key again on every write would grow the registry without bound over a long game.
    KnownRegistry& registry = known(*store, registryKey);
    if (!registry.keys.insert(storedKey).second) return;
    registry.text += kSeparator;
    registry.text += storedKey;
    store->setString(registryKey, registry.text);
}

std::vector<std::string> HelperDb::getKeys(const std::string& registryKey) {
    std::vector<std::string> keys;
    engine::KeyValueStore* store = engineStore();
    if (!store) return keys;
    Utility::split(known(*store, registryKey).text, kSeparator, std::back_inserter(keys));
    return keys;
}

void HelperDb::clear() {
    engine::KeyValueStore* store = engineStore();
    if (!store) return;
    // The empty piece before the registry's first "|" names no key: writing it would store a row under "".
    auto each = [](const std::string& registryKey, auto reset) {
        for (const std::string& key : getKeys(registryKey))
            if (!key.empty()) reset(key);
    };
    each(kBoolKeys, [store](const std::string& key) { store->setBool(key, false); });
    each(kIntKeys, [store](const std::string& key) { store->setInt(key, 0); });
    each(kStringKeys, [store](const std::string& key) { store->setString(key, ""); });
}
