// Moves the player: to another location (pushing the one left on the history), back along the history, to
// the end-of-game scene (the location id "end") or to the game-over scene. Every move replaces the running
// scene through a 1-second fade; the change takes effect at the end of the frame.
#pragma once

#include "navigation/IGameService.h"

class GameServiceImpl : public IGameService {
    static void playDoorSound();

public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr const char* kEndLocation = "end";
    static constexpr const char* kDoorSound = "sound/fx/door.mp3";

    // Empty id: nothing. "end": the end-of-game scene, history and location unchanged.
    void goNextLocation(const std::string& id) const override;
    void goNextLocationThroughCutscene(const std::string& id) const override;
    // Without a previous location: nothing.
    void goBackLocation() const override;
    void onLooseGame() const override;
    // 1 for the ten rooms of the first level ("zero" to "nine"), 2 for every other id.
    int32_t getCurrentLevelNumber() const override;
};
