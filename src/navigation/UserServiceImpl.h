// The user service: the current location lives in UserServiceSingleton; nothing is written to the save
// store when it changes (the singleton saves it at exit).
#pragma once

#include "navigation/IUserService.h"

class UserServiceImpl : public IUserService {
public:
    const std::string& getCurrentLocationID() const override;
    void setCurrentLocationID(const std::string& id) const override;
};
