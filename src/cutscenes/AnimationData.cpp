/*
 * Holds one cutscene's values, moved in at construction, and looks up its timed entries by exact
 * second.
 */
#include "cutscenes/AnimationData.h"

AnimationData::AnimationData(std::string id, int32_t number, std::string sceneAfter, std::string path,
                             std::map<int, AnimationItemScene> mapTextToTime, std::string modalAfterPlay,
                             std::string backgroundMusic)
    : id_(std::move(id)),
      number_(number),
      sceneAfter_(std::move(sceneAfter)),
      path_(std::move(path)),
      mapTextToTime_(std::move(mapTextToTime)),
      modalAfterPlay_(std::move(modalAfterPlay)),
      backgroundMusic_(std::move(backgroundMusic)) {}

const AnimationItemScene& AnimationData::getAnimationItemSceneByTime(int second) const {
    auto it = mapTextToTime_.find(second);
    // The reference points into this record, to the map or to the default member, so it must not
    // outlive the record.
    return it == mapTextToTime_.end() ? defaultItem_ : it->second;
}
