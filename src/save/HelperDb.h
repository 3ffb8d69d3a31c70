// The key registry of the persistent save store: which stored keys were written, per value type, so that
// clear() can reset them. Each registry is one string in the engine's key-value store listing its keys in
// first-written order, each preceded by "|" ("|a|b"). A key is listed once, however often it is written.
// The registries are read from the store once per store object and then kept in memory: only HelperDb
// writes them, and a registry is written to the store only when it gains a key.
#pragma once

#include <string>
#include <vector>

class HelperDb {
public:
    static constexpr const char* kBoolKeys = "Bool_Key_in_DB";
    static constexpr const char* kIntKeys = "INT_Key_in_DB";
    static constexpr const char* kStringKeys = "String_Key_in_DB";

    // Appends "|" and storedKey to the registry, unless it already lists storedKey.
    static void onAddKey(const std::string& registryKey, const std::string& storedKey);
    // The registry split at every "|": the empty piece before the first "|" comes first; an empty registry
    // gives an empty vector.
    static std::vector<std::string> getKeys(const std::string& registryKey);
    // Writes false, 0 and "" under every key of the three registries (never under the empty piece). The
    // registries and the prefix stay.
    static void clear();
};
