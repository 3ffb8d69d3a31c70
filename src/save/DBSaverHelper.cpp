#include "save/DBSaverHelper.h"

DBSaverHelper& DBSaverHelper::getInstance() {
    static DBSaverHelper helper;
    return helper;
}

void DBSaverHelper::reset() {
    booleans.clear();
    integers.clear();
    strings.clear();
}
