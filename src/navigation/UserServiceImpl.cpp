#include "navigation/UserServiceImpl.h"

#include "navigation/UserServiceSingleton.h"

const std::string& UserServiceImpl::getCurrentLocationID() const {
    return UserServiceSingleton::Instance().getCurrentLocationID();
}

void UserServiceImpl::setCurrentLocationID(const std::string& id) const {
    UserServiceSingleton::Instance().setCurrentLocationID(id);
    // Saved as it changes, not only at exit, so that after a crash the player resumes in this room.
    UserServiceSingleton::Instance().save();
}
