// AnimationData::getNextScene() lives apart from the record's reader: it needs the scenes, which the data
// layer does not otherwise know.
#include "cutscenes/AnimationData.h"
#include "cutscenes/AnimationScene.h"
#include "location/GameScene.h"
#include "scenes/MenuScene.h"

std::shared_ptr<engine::Scene> AnimationData::getNextScene() const {
    if (sceneAfter_ == kSceneAfterGame) return GameScene::createScene();
    if (sceneAfter_ == kSceneAfterAnimation) return AnimationScene::createScene();
    return MenuScene::createScene();
}
