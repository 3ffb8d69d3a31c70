// The player's current location (a room id), for the whole process. Created on the first use of the user
// service: it reads "CURRENT_LOCATION" from the save store ("zero", the first room, when never written) and
// writes its value back there when the process exits. It fetches the service provider while it is being
// built, so the provider (and the store it holds) outlives it.
#pragma once

#include <string>

class UserServiceSingleton {
public:
    static constexpr const char* kSaveKey = "CURRENT_LOCATION";
    static constexpr const char* kFirstLocation = "zero";

    static UserServiceSingleton& Instance();
    ~UserServiceSingleton();

    const std::string& getCurrentLocationID() const { return currentLocation_; }
    void setCurrentLocationID(const std::string& id) { currentLocation_ = id; }

    // Writes the current location to the save store now (the exit does it too); the desktop calls it
    // before closing and when the game goes to the background.
    void save() const;
    // Reads the current location from the save store again, as at creation (tests, a replaced store).
    void load();

private:
    UserServiceSingleton();
    std::string currentLocation_;
};
