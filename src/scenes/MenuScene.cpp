/*
 * Builds the title screen and starts or resumes the game from it. init() wires the layout's
 * buttons to static actions that work on the services and the Director, not on the layer. The flag
 * kIntroFlag steers them: onContinue() sets it when it plays the intro and enters the room while
 * it is set, and onNewGame() takes it as the sign of a game in progress. startNewGame() resets the
 * progress and goes through onContinue() as well.
 */
#include "scenes/MenuScene.h"

#include "app/DesignSettings.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "engine/app/Device.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "scenes/GameMenus.h"
#include "engine/ui/Button.h"
#include "scenes/BtnMusic.h"

std::shared_ptr<engine::Scene> MenuScene::createScene() {
    return DesignSettings::createSceneWithLayer(create());
}

std::shared_ptr<MenuScene> MenuScene::create() {
    auto layer = std::make_shared<MenuScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool MenuScene::init() {
    btnMusic_ = std::make_shared<BtnMusic>();
    engine::Device::setKeepScreenOn(false);
    std::shared_ptr<engine::Node> root = engine::LayoutReader::createNode(kLayout);
    if (root) addChild(root);
    RegistryComponent::Instance().onMenu();
    // A layout that failed to load gives a null root, which bindButton() and BtnMusic::init()
    // accept, so the music is still started and the scene still comes up.
    bindButton(root.get(), kContinueButton, kContinueLabel, "Continue", &MenuScene::onContinue);
    ServiceProvider::getInstance().getSoundService()->playBackground(kMusic, true);
    bindButton(root.get(), kNewGameButton, kNewGameLabel, "New Game", &MenuScene::onNewGame);
    btnMusic_->init(root.get());
    if (root) {
        // Bound directly, not through bindButton(): this button carries its own title and has no
        // separate label to recolour.
        if (auto* settings = dynamic_cast<engine::Button*>(root->getChildByName(kSettingsButton))) {
            settings->setTitleText(Translator::Instance().t("Settings"));
            settings->addTouchEventListener([](engine::Widget*, engine::Widget::TouchEventType type) {
                if (type == engine::Widget::TouchEventType::ENDED) GameMenus::openSettings();
            });
        }
    }
    return true;
}

void MenuScene::bindButton(engine::Node* root, const char* buttonName, const char* labelName,
                           const char* title, void (*action)()) {
    if (!root) return;
    auto* button = dynamic_cast<engine::Widget*>(root->getChildByName(buttonName));
    // The label stands beside its button in the layout's root; a label drawn inside the button works too.
    engine::Node* labelNode = root->getChildByName(labelName);
    if (!labelNode && button) labelNode = button->getChildByName(labelName);
    auto* label = dynamic_cast<engine::Text*>(labelNode);
    if (label) label->setString(Translator::Instance().t(title));
    if (!button) return;
    // Read once, before a touch can change it; read during a press, it would be the pressed colour
    // that gets restored.
    const engine::Color4B ownColor = label ? label->getTextColor() : engine::Color4B{};
    // The label is a node of this layer's tree: it lives as long as the button that calls back.
    button->addTouchEventListener(
        [label, ownColor, action](engine::Widget*, engine::Widget::TouchEventType type) {
            switch (type) {
                case engine::Widget::TouchEventType::BEGAN:
                    if (label) label->setTextColor(kPressedLabelColor);
                    break;
                case engine::Widget::TouchEventType::MOVED:
                    break;
                case engine::Widget::TouchEventType::ENDED:
                    // Restored before action(), which may replace the scene this label belongs to.
                    if (label) label->setTextColor(ownColor);
                    if (auto sound = ServiceProvider::getInstance().getSoundService())
                        sound->playEffect(GameMenus::kPressSound);
                    action();
                    break;
                case engine::Widget::TouchEventType::CANCELED:
                    if (label) label->setTextColor(ownColor);
                    break;
            }
        });
}

void MenuScene::onContinue() {
    auto db = ServiceProvider::getInstance().getDbService();
    if (db->getBooleanByKey(kIntroFlag)) {
        engine::Director::instance().replaceScene(GameScene::createScene());
        return;
    }
    // Set before the cutscene plays, so an intro broken off halfway counts as started: the next
    // Continue goes to the room.
    db->setBooleanByKey(kIntroFlag, true);
    engine::Director::instance().replaceScene(AnimationScene::createScene(), kIntroFadeSeconds);
}

void MenuScene::onNewGame() {
    // A game in progress is never replaced without asking; a fresh save has nothing to lose.
    // Content without the question's layout keeps the game in progress: nothing is lost unasked.
    if (ServiceProvider::getInstance().getDbService()->getBooleanByKey(kIntroFlag)) {
        GameMenus::askNewGame(&MenuScene::startNewGame);
        return;
    }
    startNewGame();
}

void MenuScene::startNewGame() {
    ServiceProvider& services = ServiceProvider::getInstance();
    services.getUserService()->setCurrentLocationID(kFirstLocation);
    services.getHistoryService()->clearHistory();
    services.getDbService()->clear();
    // Comes after clear(), because onContinue() chooses between intro and room by the flag as the
    // store then holds it.
    onContinue();
}
