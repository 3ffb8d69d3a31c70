// The values of the in-memory save store, for the whole process: three ordered maps keyed by stored key
// (the caller's key with the store's prefix). The maps are independent: one key may hold a boolean, an
// integer and a string at once. Nothing is ever removed; a cleared store only moves to other stored keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class DBSaverHelper {
public:
    static DBSaverHelper& getInstance();

    std::map<std::string, bool> booleans;
    std::map<std::string, int32_t> integers;
    std::map<std::string, std::string> strings;

private:
    DBSaverHelper() = default;
};
