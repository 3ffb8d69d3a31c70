/*
 * Looks up what the current cutscene shows and plays, and moves the player on when it ends. The
 * cutscene number is read afresh from the save store on each call and picks the record in
 * DataGame. Either exit stops the sound and stores the next number before the scene is replaced.
 */
#include "cutscenes/ManagerAnimationScene.h"

#include "app/ServiceProvider.h"
#include "cutscenes/AnimationData.h"
#include "data/DataGame.h"
#include "engine/app/ProcessState.h"
#include "engine/core/Director.h"
#include "scenes/MenuScene.h"

ManagerAnimationScene& ManagerAnimationScene::getInstance() {
    // The constructor is private, so the object has to be made by a lambda inside a member.
    return engine::ProcessState::get<ManagerAnimationScene>([] { return new ManagerAnimationScene(); });
}

int ManagerAnimationScene::getCurrentNumber() const {
    return ServiceProvider::getInstance().getDbService()->getIntByKey(kCurrentNumberKey);
}

const AnimationData* ManagerAnimationScene::currentRecord() const {
    // The temporary shared pointer dies here, so the raw pointer is good only while another owner
    // keeps the record.
    return DataGame::Instance().getAnimationDataByNumber(getCurrentNumber()).get();
}

void ManagerAnimationScene::backToMenu() {
    engine::Director::instance().replaceScene(MenuScene::createScene(), kFadeSeconds);
}

std::string ManagerAnimationScene::getCurrentAnimationLayer() const {
    const AnimationData* record = currentRecord();
    if (!record) {
        backToMenu();
        return {};
    }
    return record->getPath();
}

std::string ManagerAnimationScene::getCurrentBackgroundAudio() const {
    const AnimationData* record = currentRecord();
    if (!record) {
        backToMenu();
        return {};
    }
    return record->getBackgroundMusic();
}

const AnimationItemScene& ManagerAnimationScene::getTextByTime(int second) const {
    // Once an exit has advanced the number, this asks for the next cutscene's text.
    return DataGame::Instance().getTextAnimationByTime(getCurrentNumber(), second);
}

void ManagerAnimationScene::onFinishAnimationPlay(engine::Node*) const {
    const int number = getCurrentNumber();
    // Fetched before the number moves: with 2 stored, record 2 names the next scene, which is
    // built when 3 is already stored.
    std::shared_ptr<AnimationData> record = DataGame::Instance().getAnimationDataByNumber(number);
    ServiceProvider::getInstance().getSoundService()->stopAll();
    ServiceProvider::getInstance().getDbService()->setIntByKey(kCurrentNumberKey, number + 1);
    engine::Director::instance().replaceScene(record ? record->getNextScene() : MenuScene::createScene(),
                                              kFadeSeconds);
}

void ManagerAnimationScene::onLeaveAnimationPlay() const {
    ServiceProvider::getInstance().getSoundService()->stopAll();
    ServiceProvider::getInstance().getDbService()->setIntByKey(kCurrentNumberKey, getCurrentNumber() + 1);
    engine::Director::instance().replaceScene(MenuScene::createScene(), kFadeSeconds);
}
