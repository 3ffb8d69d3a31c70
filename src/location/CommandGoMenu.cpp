#include "location/CommandGoMenu.h"

#include "app/MenuScene.h"
#include "engine/core/Director.h"

void CommandGoMenu::execute() {
    engine::Director::instance().replaceScene(MenuScene::createScene(), kFadeSeconds);
}
