#include "navigation/UserServiceImpl.h"

#include "navigation/UserServiceSingleton.h"

const std::string& UserServiceImpl::getCurrentLocationID() const {
    return UserServiceSingleton::Instance().getCurrentLocationID();
}

void UserServiceImpl::setCurrentLocationID(const std::string& id) const {
    UserServiceSingleton::Instance().setCurrentLocationID(id);
}
