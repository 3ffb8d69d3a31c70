// A key-value store that lives for one run: a map from key to one typed value.
// Used by tests, and as the stand-in when the persistent store cannot open its file.
#pragma once

#include <unordered_map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool getBool(const std::string& key, bool defaultValue = false) const override;
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;

    std::string digest() const override;

private:
    // One alternative per key: writing another type replaces the value, as the interface promises.
    using Value = std::variant<bool, int32_t, std::string>;
    template <typename T>
    T get(const std::string& key, const T& defaultValue) const;

    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
