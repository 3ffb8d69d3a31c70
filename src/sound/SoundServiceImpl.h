// The sound service over the engine's audio, with three rules: nothing plays while the player has switched
// music off; the track that is already current is not restarted; a track can be pushed to return to later.
// Stopping the music forgets the current track, so the next scene that asks for the same path starts it again.
#pragma once

#include "sound/ISoundService.h"

class SoundServiceImpl : public ISoundService {
public:
    void playBackground(const std::string& path, bool loop) const override;
    // Pushes a non-empty path, then plays it looping (the empty path is played too: it stops the music).
    void pushBackgroundMusic(const std::string& path) const override;
    // Removes the top of the stack (the empty path when there is none) and plays it looping.
    void popBkgroundMusic() const override;
    void stopBackground() const override;
    // Once, at pitch 1, pan 0, gain 1, while music is switched on.
    void playEffect(const std::string& path) const override;
    void stopEffects() const override;
    void stopAll() const override;
    // Empties the stack; a room then pushes its own music.
    void onStartNextLocation() const override;
};
