#include "navigation/UserServiceSingleton.h"

#include "app/ServiceProvider.h"

UserServiceSingleton& UserServiceSingleton::Instance() {
    static UserServiceSingleton singleton;
    return singleton;
}

UserServiceSingleton::UserServiceSingleton() {
    load();
}

UserServiceSingleton::~UserServiceSingleton() {
    save();
}

void UserServiceSingleton::load() {
    currentLocation_ = ServiceProvider::getInstance().getDbService()->getStringByKey(kSaveKey);
    if (currentLocation_.empty()) currentLocation_ = kFirstLocation;
}

void UserServiceSingleton::save() const {
    if (auto db = ServiceProvider::getInstance().getDbService())
        db->setStringByKey(kSaveKey, currentLocation_);
}
