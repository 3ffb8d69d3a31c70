/*
 * Creates a new menu scene on execution and fades over to it.
 */
#include "location/CommandGoMenu.h"

#include "engine/core/Director.h"
#include "scenes/MenuScene.h"

void CommandGoMenu::execute() {
    engine::Director::instance().replaceScene(MenuScene::createScene(), kFadeSeconds);
}
