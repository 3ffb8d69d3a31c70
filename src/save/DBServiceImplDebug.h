// The save store the service provider installs: values live in DBSaverHelper for as long as the process
// runs. A read of a key never written inserts the default (false, 0, empty) and returns it. clear() is the
// base class's prefix switch: earlier values stay in memory, unreachable.
#pragma once

#include "save/DBService.h"

class DBServiceImplDebug : public DBService {
public:
    bool getBooleanByKey(const std::string& key) const override;
    int32_t getIntByKey(const std::string& key) const override;
    std::string getStringByKey(const std::string& key) const override;

protected:
    void writeBool(const std::string& key, bool value) const override;
    void writeInt(const std::string& key, int32_t value) const override;
    void writeString(const std::string& key, const std::string& value) const override;
};
