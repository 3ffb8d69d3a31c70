/*
 * Creates the shared value maps through ProcessState, using a lambda because the constructor is
 * private.
 */
#include "save/DBSaverHelper.h"

#include "engine/app/ProcessState.h"

DBSaverHelper& DBSaverHelper::getInstance() {
    return engine::ProcessState::get<DBSaverHelper>([] { return new DBSaverHelper(); });
}
