/*
 * Keeps saved values in the process-wide maps of DBSaverHelper, one map for each type. All objects
 * of this class share those maps, and only their prefixes separate them.
 */
#include "save/DBServiceImplDebug.h"

#include "save/DBSaverHelper.h"

// operator[] inserts the default for a missing key, which is the store's documented read behaviour.
bool DBServiceImplDebug::getBooleanByKey(const std::string& key) const {
    // With the first prefix, key "a" is looked up as "aPrefix_Key"; after a clear the longer
    // prefix leads to a new entry, which starts as false.
    return DBSaverHelper::getInstance().booleans[storedKey(key)];
}

int32_t DBServiceImplDebug::getIntByKey(const std::string& key) const {
    return DBSaverHelper::getInstance().integers[storedKey(key)];
}

std::string DBServiceImplDebug::getStringByKey(const std::string& key) const {
    return DBSaverHelper::getInstance().strings[storedKey(key)];
}

void DBServiceImplDebug::writeBool(const std::string& key, bool value) const {
    DBSaverHelper::getInstance().booleans[storedKey(key)] = value;
}

void DBServiceImplDebug::writeInt(const std::string& key, int32_t value) const {
    DBSaverHelper::getInstance().integers[storedKey(key)] = value;
}

void DBServiceImplDebug::writeString(const std::string& key, const std::string& value) const {
    DBSaverHelper::getInstance().strings[storedKey(key)] = value;
}
