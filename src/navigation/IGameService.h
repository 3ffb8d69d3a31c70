// Moves the player between locations (and to the end and game-over screens) by replacing the running scene.
#pragma once

#include <cstdint>
#include <string>

class IGameService {
public:
    virtual ~IGameService() = default;
    virtual void goNextLocation(const std::string& id) const = 0;
    // As goNextLocation, but the player sees the next cutscene (the one the save store's counter names)
    // on the way; the cutscene then opens the location. Without cutscenes it is goNextLocation.
    virtual void goNextLocationThroughCutscene(const std::string& id) const { goNextLocation(id); }
    virtual void goBackLocation() const = 0;
    virtual void onLooseGame() const = 0;
    virtual int32_t getCurrentLevelNumber() const = 0;
};
