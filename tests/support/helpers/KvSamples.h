// Values that the key-value store tests write and read back, in this process and across processes
// (kv_roundtrip.cpp): limits of the integer range, strings that would break SQL built by hand,
// unicode, embedded zero bytes, and a key whose type was changed by a later write.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace test_support {

struct KvStringSample {
    std::string key;
    std::string value;
};

inline const std::vector<KvStringSample>& kvStringSamples() {
    using namespace std::string_literals;
    static const std::vector<KvStringSample> samples = {
        {"empty", ""},
        {"quotes", "it's a \"door\""},
        {"sql", "'); DROP TABLE kv; --"},
        {"percent", "%s %d %n"},
        {"unicode", "Прихожая — 鍵 🔑"},
        {"zero byte", "before\0after"s},
        {"newlines", "line 1\nline 2\r\n\ttab"},
        {"key with 'quotes' and ключ", "value"},
        {"", "empty key"},
        {"long", std::string(100000, 'x')},
    };
    return samples;
}

inline void writeKvSamples(engine::KeyValueStore& store) {
    store.setBool("bool true", true);
    store.setBool("bool false", false);
    store.setInt("int min", std::numeric_limits<int32_t>::min());
    store.setInt("int max", std::numeric_limits<int32_t>::max());
    store.setInt("int minus one", -1);
    for (const auto& sample : kvStringSamples()) store.setString(sample.key, sample.value);
    store.setInt("retyped", 42);
    store.setString("retyped", "now a string");
}

// Descriptions of every value that does not read back as written ("expected X, got Y"); empty when all match.
inline std::vector<std::string> checkKvSamples(const engine::KeyValueStore& store) {
    std::vector<std::string> problems;
    auto expectInt = [&](const std::string& key, int64_t expected, int64_t got) {
        if (expected != got) {
            problems.push_back(key + ": expected " + std::to_string(expected) + ", got " +
                               std::to_string(got));
        }
    };
    expectInt("bool true", 1, store.getBool("bool true", false));
    expectInt("bool false", 0, store.getBool("bool false", true));
    expectInt("int min", std::numeric_limits<int32_t>::min(), store.getInt("int min", 7));
    expectInt("int max", std::numeric_limits<int32_t>::max(), store.getInt("int max", 7));
    expectInt("int minus one", -1, store.getInt("int minus one", 7));
    for (const auto& sample : kvStringSamples()) {
        std::string got = store.getString(sample.key, "<default>");
        if (got != sample.value) {
            problems.push_back("'" + sample.key + "': expected '" + sample.value.substr(0, 40) + "' (" +
                               std::to_string(sample.value.size()) + " bytes), got '" + got.substr(0, 40) +
                               "' (" + std::to_string(got.size()) + " bytes)");
        }
    }
    if (store.getString("retyped") != "now a string") {
        problems.push_back("retyped: the string did not replace 42");
    }
    expectInt("retyped as int", -5, store.getInt("retyped", -5));
    return problems;
}

}  // namespace test_support
