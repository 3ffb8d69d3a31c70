/*
 * Wires up the closing screen by node name, where a node that is missing or of another type is
 * skipped. Everything is prepared in initZoomZone(): texts, touch listeners and a second window
 * for the offline case, which the strategy owns. The choice between the store page and that window
 * is made at each tap, not at set-up, so a connection that comes or goes in the meantime counts.
 */
#include "puzzles/end_game_scene/StrategyEndScene.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/app/Device.h"
#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hints/RoomMessage.h"
#include "platform/StoreLinks.h"
#include "scenes/MenuScene.h"
#include "windows/IFIeildInitializer.h"
#include "windows/ModalGameEnd.h"

namespace {

void setTitle(engine::Node* root, const char* path, const char* key) {
    if (auto* button = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName(path, root))) {
        button->setTitleText(Translator::Instance().t(key));
    }
}

void setText(engine::Node* root, const char* path, const char* key) {
    if (auto* text = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(path, root))) {
        text->setString(Translator::Instance().t(key));
    }
}

// The listener keeps its own copy of the action, so whatever the action captures must stay valid
// as long as the widget can be touched. Other touch phases are ignored.
void onTouchEnded(engine::Node* root, const char* path, std::function<void()> action) {
    auto* widget = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(path, root));
    if (!widget) return;
    widget->addTouchEventListener(
        [action = std::move(action)](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) action();
        });
}

// The texts of the no-internet window.
class NoInternetInitializer : public IFIeildInitializer {
public:
    void onInit(engine::Node* root) override {
        setText(root, "txt_up", "TEXT_UP");
        setText(root, "txt_bottom", "TEXT_BOTTOM");
        setTitle(root, "btn_ok", "Ok");
    }
    void onDestroy(engine::Node* /*root*/) override {}
};

constexpr const char* kStorePageFailedMessage = "STORE_PAGE_CANNOT_OPEN";
constexpr float kStorePageFailedSeconds = 3.0f;

// Tries two addresses in turn. With an empty store address openURL() is not called for it, and the
// web address is tried straight away; a store page that opens ends the function before the web
// address is looked at.
void openStorePage() {
    StoreLinks& links = StoreLinks::Instance();
    if (!links.getStoreUrl().empty() && engine::Device::openURL(links.getStoreUrl())) return;
    // Neither the store application nor a browser took the page: the player is told, not left waiting.
    if (links.getWebUrl().empty()) {
        engine::log("no store address set (%s)", StoreLinks::kSettingsFile);
        showRoomMessage(kStorePageFailedMessage, kStorePageFailedSeconds);
        return;
    }
    if (!engine::Device::openURL(links.getWebUrl())) {
        engine::log("could not open %s", links.getWebUrl().c_str());
        showRoomMessage(kStorePageFailedMessage, kStorePageFailedSeconds);
    }
}

}  // namespace

void StrategyEndScene::initZoomZone(engine::Node* root) {
    // Made before the root is checked, so getNoInternetWindow() returns a window even after a call
    // with a null root.
    window_ = std::make_shared<ModalGameEnd>(kNoInternetLayout);
    window_->setCurrentLayer(root);
    window_->setFieldInitializerByTag(std::make_shared<NoInternetInitializer>(), kInitializerTag);
    if (!root) return;

    if (engine::Text* text = Utility::handleListView(root, "scroll", "txt")) {
        text->setString(Translator::Instance().t("END_GAME_TEXT"));
    }
    setTitle(root, "btn_ok", "Estimate!");
    setTitle(root, "btn_restart", "Menu");

    onTouchEnded(root, "btn_restart", [] {
        engine::Director::instance().replaceScene(MenuScene::createScene(), kMenuFadeSeconds);
    });
    // Held weakly so that the button does not keep the window alive; once nothing owns the window,
    // an offline tap does nothing.
    std::weak_ptr<ModalGameEnd> window = window_;
    onTouchEnded(root, "btn_ok", [window] {
        std::shared_ptr<IServiceDevicePlatform> platform = ServiceProvider::getInstance().getDevicePlatform();
        // A missing platform service is treated like being offline.
        if (platform && platform->isInternetAvailable()) {
            openStorePage();
        } else if (std::shared_ptr<ModalGameEnd> modal = window.lock()) {
            modal->tryOpen();
        }
    });
}

void StrategyEndScene::execute(std::shared_ptr<IModal> window) {
    if (window) window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryGameEndScene::createStrategy(const rapidxml::xml_node<>* /*node*/,
                                                                       const std::string& /*zoneId*/) const {
    return std::make_shared<StrategyEndScene>();
}

std::vector<XmlVocabulary> FactoryGameEndScene::parameterVocabulary() const {
    // Static storage keeps the rules valid after the return, even if XmlVocabulary only refers to
    // them.
    static constexpr XmlElementRule kParameters[] = {{"", "*", ""}};
    return {XmlVocabulary(kParameters)};
}
