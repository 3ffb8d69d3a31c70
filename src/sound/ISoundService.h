// Background music (one track at a time, never restarted when already current, silent while the player has
// switched music off) and sound effects; a stack of tracks to return to after a boss fight.
#pragma once

#include <string>

class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual void playBackground(const std::string& path, bool loop) const = 0;
    virtual void pushBackgroundMusic(const std::string& path) const = 0;
    virtual void popBkgroundMusic() const = 0;
    virtual void stopBackground() const = 0;
    virtual void playEffect(const std::string& path) const = 0;
    virtual void stopEffects() const = 0;
    virtual void stopAll() const = 0;
    virtual void onStartNextLocation() const = 0;
};
