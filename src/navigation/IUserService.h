// The current location of the player (a room id). The value lives in UserServiceSingleton, so every
// instance of the service sees the same location.
#pragma once

#include <string>

class IUserService {
public:
    virtual ~IUserService() = default;
    virtual const std::string& getCurrentLocationID() const = 0;
    virtual void setCurrentLocationID(const std::string& id) const = 0;
};
