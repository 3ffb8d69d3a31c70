/*
 * Holds typed values in a hash map: the getters share one lookup template, and the setters
 * overwrite whatever the key held. The digest condenses all entries into one hash that depends on
 * the contents, not on insertion order.
 */
#include "engine/store/MemoryKeyValueStore.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <type_traits>

namespace engine {

template <typename T>
T MemoryKeyValueStore::get(const std::string& key, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds another type, so an int32_t 1 read through getBool gives the
    // default, not true.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

bool MemoryKeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    return get<bool>(key, defaultValue);
}

int32_t MemoryKeyValueStore::getInt(const std::string& key, int32_t defaultValue) const {
    return get<int32_t>(key, defaultValue);
}

std::string MemoryKeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    return get<std::string>(key, defaultValue);
}

void MemoryKeyValueStore::setBool(const std::string& key, bool value) {
    values_[key] = value;
}
void MemoryKeyValueStore::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
}
void MemoryKeyValueStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

std::string MemoryKeyValueStore::digest() const {
    // FNV-1a over the entries in key order, each field with its length so that no two entries run together.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& bytes) {
        // "ab" is mixed as "2:ab", so the fields "ab", "c" and "a", "bc" feed different bytes.
        const std::string sized = std::to_string(bytes.size()) + ":" + bytes;
        for (unsigned char c : sized) hash = (hash ^ c) * 1099511628211ull;
    };
    std::vector<const std::pair<const std::string, Value>*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) entries.push_back(&entry);
    // The map's iteration order is unspecified; sorting pointers fixes it without copying entries.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        const auto& [key, value] = *entry;
        mix(key);
        // Bool true and int32_t 1 both print as "1"; their indexes, 0 and 1, keep them apart.
        // Reordering the variant's alternatives would change digests.
        mix(std::to_string(value.index()));
        mix(std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                else return std::to_string(v);
            },
            value));
    }
    // Sixteen zero-padded hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
