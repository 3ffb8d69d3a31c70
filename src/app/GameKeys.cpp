/*
 * Turns the two keys the Director reports into actions. Back walks down from what lies on top to
 * the room beneath and stops at the first layer that takes the key, so one press has one effect.
 * The order of the checks is the rule to keep: a lower layer tested earlier would react under an
 * open window.
 */
#include "app/GameKeys.h"

#include <memory>

#include "ads/AdMobPlugin.h"
#include "app/GameSettings.h"
#include "app/ServiceProvider.h"
#include "cutscenes/AnimationScene.h"
#include "engine/core/Scene.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "scenes/GameMenus.h"
#include "scenes/MenuWindow.h"
#include "windows/CacheWindow.h"
#include "windows/IModal.h"
#include "windows/ModalGameEnd.h"

namespace {
// Looks at the first child because createSceneWithLayer puts the layer there. Any other kind of
// layer, or an empty scene, gives null.
GameScene* runningRoom() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

void back() {
    // What lies on top answers first: a showing ad lies over every scene, window and menu.
    if (AdMobPlugin::instance().takeBack()) return;
    if (std::shared_ptr<MenuWindow> menu = MenuWindow::current()) {
        menu->close();
        return;
    }
    if (CacheWindow::Instance().isOpen()) {
        std::shared_ptr<IModal> window = CacheWindow::Instance().openWindow();
        // The key is used up here even when nothing closes, so the room does not react behind an
        // open window.
        if (window && !dynamic_cast<ModalGameEnd*>(window.get())) window->tryClose();
        return;
    }
    if (AnimationScene::running()) {
        GameMenus::openPauseMenu();
        return;
    }
    if (!runningRoom()) return;
    engine::Node* backButton = RegistryComponent::Instance().getBackBtn();
    auto history = ServiceProvider::getInstance().getHistoryService();
    // When the button is hidden or there is no earlier room, the press falls through to the pause
    // menu.
    if (backButton && backButton->isVisibleInTree() && history && history->canGoBack() &&
        history->getPreviousLocation()) {
        if (auto game = ServiceProvider::getInstance().getGameService()) game->goBackLocation();
        return;
    }
    GameMenus::openPauseMenu();
}
}  // namespace

void GameKeys::install() {
    engine::Director::instance().setKeyHandler(&GameKeys::onKey);
}

void GameKeys::onKey(engine::Director::Key key) {
    switch (key) {
        case engine::Director::Key::Back:
            back();
            break;
        case engine::Director::Key::ToggleFullscreen:
            GameSettings::setFullscreen(!GameSettings::fullscreen());
            break;
    }
}
