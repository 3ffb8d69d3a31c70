// One cutscene of the animations file: its layout (whose timeline plays), its timed entries by second, the
// music played once while it runs, and the scene that follows it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cutscenes/AnimationItemScene.h"

namespace engine {
class Scene;
}

class AnimationData {
public:
    // sceneAfter: "GAME_SCENE", "ANIMATION_SCENE", anything else means the main menu.
    static constexpr const char* kSceneAfterGame = "GAME_SCENE";
    static constexpr const char* kSceneAfterAnimation = "ANIMATION_SCENE";

    AnimationData(std::string id, int32_t number, std::string sceneAfter, std::string path,
                  std::map<int, AnimationItemScene> mapTextToTime, std::string modalAfterPlay,
                  std::string backgroundMusic);

    const std::string& getId() const { return id_; }
    int32_t getNumber() const { return number_; }
    const std::string& getSceneAfter() const { return sceneAfter_; }
    const std::string& getPath() const { return path_; }
    const std::string& getBackgroundMusic() const { return backgroundMusic_; }
    const std::string& getModalAfterPlay() const { return modalAfterPlay_; }
    const std::map<int, AnimationItemScene>& getMapTextToTime() const { return mapTextToTime_; }
    // The entry due exactly at that second, or the default entry (empty strings, white).
    const AnimationItemScene& getAnimationItemSceneByTime(int second) const;
    // A new scene of what follows: the location scene, the next cutscene, or the main menu.
    std::shared_ptr<engine::Scene> getNextScene() const;

private:
    std::string id_;
    int32_t number_;
    std::string sceneAfter_;
    std::string path_;
    std::map<int, AnimationItemScene> mapTextToTime_;
    std::string modalAfterPlay_;  // kept from the file, not used
    std::string backgroundMusic_;
    AnimationItemScene defaultItem_;
};
