// Connects the cutscene scene with the cutscene records and the save store. The number of the next cutscene
// to play is the save key "Currenttt" (0, the intro, when never written); every finished or skipped
// cutscene advances it by one. Stateless.
#pragma once

#include <string>

#include "cutscenes/AnimationItemScene.h"

namespace engine {
class Node;
}
class AnimationData;

class ManagerAnimationScene {
public:
    static constexpr const char* kCurrentNumberKey = "Currenttt";
    static constexpr float kFadeSeconds = 1.0f;

    static ManagerAnimationScene& getInstance();

    int getCurrentNumber() const;
    // The layout of the current cutscene. Without a record for the current number: sends the player back to
    // the main menu (1-second fade) and gives "".
    std::string getCurrentAnimationLayer() const;
    // The music of the current cutscene; without a record, the same return to the menu and "".
    std::string getCurrentBackgroundAudio() const;
    // The entry of the current cutscene due at that second (a default entry when none is due).
    const AnimationItemScene& getTextByTime(int second) const;
    // The cutscene ended (played out or skipped): stops all sound, advances "Currenttt" and fades (1 s)
    // into the scene the record names, or the main menu without a record.
    void onFinishAnimationPlay(engine::Node* node) const;
    // The player left the cutscene for the main menu (the pause menu): it counts as seen, as a skip does,
    // so Continue goes on from after it. Stops all sound, advances "Currenttt", fades to the menu.
    void onLeaveAnimationPlay() const;

private:
    ManagerAnimationScene() = default;
    const AnimationData* currentRecord() const;
    static void backToMenu();
};
