#include "engine/store/MemoryKeyValueStore.h"

namespace engine {

template <typename T>
T MemoryKeyValueStore::get(const std::string& key, const T& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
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

}  // namespace engine
