/*
 * Fills the shared end-scene frame with a translated text and two buttons that lead out of it.
 * "Menu" updates the history and the current location before it changes the scene; "Continue!"
 * leaves the step back to the game service. Without a content node the screen gets neither text
 * nor buttons, but the ads service is still told.
 */
#include "scenes/GameOverScene.h"

#include "app/DesignSettings.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/EndSceneFrame.h"
#include "scenes/MenuScene.h"

namespace {
// A null node, or one that is not a widget, is passed over, so init() can hand in lookups that
// found nothing.
void onTouchEnded(engine::Node* node, void (*action)()) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    widget->addTouchEventListener([action](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

void setTitle(engine::Node* node, const char* key) {
    if (auto* button = dynamic_cast<engine::Button*>(node))
        button->setTitleText(Translator::Instance().t(key));
}

void backToMenu() {
    ServiceProvider& services = ServiceProvider::getInstance();
    auto history = services.getHistoryService();
    // The id is held in `previous` before popHistory() changes the history, and is then made
    // current. With no previous location both steps are skipped and the menu opens anyway.
    if (std::optional<std::string> previous = history->getPreviousLocation()) {
        history->popHistory();
        services.getUserService()->setCurrentLocationID(*previous);
    }
    engine::Director::instance().replaceScene(MenuScene::createScene(), GameOverScene::kFadeSeconds);
}

void backToPreviousLocation() {
    ServiceProvider::getInstance().getGameService()->goBackLocation();
}
}  // namespace

std::shared_ptr<engine::Scene> GameOverScene::createScene() {
    return DesignSettings::createSceneWithLayer(create());
}

std::shared_ptr<GameOverScene> GameOverScene::create() {
    auto layer = std::make_shared<GameOverScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameOverScene::init() {
    engine::Node* content = EndSceneFrame::build(this);
    if (content) {
        if (engine::Text* text = Utility::handleListView(content, kScrollName, kTextName))
            text->setString(Translator::Instance().t("YOU_LOOSE_TEXT"));
        engine::Node* ok = content->getChildByName(kContinueButton);
        engine::Node* menu = content->getChildByName(kMenuButton);
        setTitle(ok, "Continue!");
        setTitle(menu, "Menu");
        onTouchEnded(menu, &backToMenu);
        onTouchEnded(ok, &backToPreviousLocation);
    }
    ServiceProvider::getInstance().getAdsService()->onStartGameOverScene();
    return true;
}
