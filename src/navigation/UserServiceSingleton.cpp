/*
 * Holds the player's room in memory: building the instance loads it, and save() and the destructor
 * write it back under the same key.
 */
#include "navigation/UserServiceSingleton.h"

#include "app/ServiceProvider.h"
#include "engine/app/ProcessState.h"

UserServiceSingleton& UserServiceSingleton::Instance() {
    return engine::ProcessState::get<UserServiceSingleton>([] { return new UserServiceSingleton(); });
}

UserServiceSingleton::UserServiceSingleton() {
    load();
}

UserServiceSingleton::~UserServiceSingleton() {
    save();
}

void UserServiceSingleton::load() {
    currentLocation_ = ServiceProvider::getInstance().getDbService()->getStringByKey(kSaveKey);
    // An empty stored value counts as unset, so a load leaves the first room.
    if (currentLocation_.empty()) currentLocation_ = kFirstLocation;
}

void UserServiceSingleton::save() const {
    if (auto db = ServiceProvider::getInstance().getDbService())
        db->setStringByKey(kSaveKey, currentLocation_);
}
