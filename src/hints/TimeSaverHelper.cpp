/*
 * Loads one integer from the database service at construction and stores it at destruction;
 * changes in between stay in memory until save is called.
 */
#include "hints/TimeSaverHelper.h"

#include "app/ServiceProvider.h"
#include "engine/app/ProcessState.h"

TimeSaverHelper& TimeSaverHelper::Instance() {
    return engine::ProcessState::get<TimeSaverHelper>([] { return new TimeSaverHelper(); });
}

TimeSaverHelper::TimeSaverHelper() {
    load();
}

TimeSaverHelper::~TimeSaverHelper() {
    save();
}

void TimeSaverHelper::load() {
    auto db = ServiceProvider::getInstance().getDbService();
    // Without a database service the count starts at 0, so a hint is available.
    restTime_ = db ? db->getIntByKey(kSaveKey) : 0;
}

void TimeSaverHelper::save() const {
    if (auto db = ServiceProvider::getInstance().getDbService()) db->setIntByKey(kSaveKey, restTime_);
}
