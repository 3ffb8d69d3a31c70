// Moves the player between locations (and to the end and game-over screens) by replacing the running scene.
#pragma once

#include <cstdint>
#include <string>

class IGameService {
public:
    virtual ~IGameService() = default;
    virtual void goNextLocation(const std::string& id) const = 0;
    virtual void goBackLocation() const = 0;
    virtual void onLooseGame() const = 0;
    virtual int32_t getCurrentLevelNumber() const = 0;
};
