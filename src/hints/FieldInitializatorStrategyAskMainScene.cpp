/*
 * Fills the reward-video offer with translated texts and wires its two buttons. initModal() builds
 * the no-connection window first, because the "Yes!" handler captures a weak pointer to it. Both
 * handlers hold the windows weakly, so noInternet_ is the owning reference kept here, and a tap
 * does nothing to a window that is gone.
 */
#include "hints/FieldInitializatorStrategyAskMainScene.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hints/FieldInitializatorStrategyAskScene.h"
#include "windows/ModalAsk.h"

// Only prepares the window, with the layout, close button and tag of its own initializer; it is
// opened later by an offline "Yes!".
std::shared_ptr<ModalAsk> FieldInitializatorStrategyAskMainScene::createModalNoInternet(engine::Node* layer) {
    auto window = std::make_shared<ModalAsk>(FieldInitializatorStrategyAskScene::kLayout,
                                             FieldInitializatorStrategyAskScene::kCloseButton);
    window->setFieldInitializerByTag(std::make_shared<FieldInitializatorStrategyAskScene>(),
                                     FieldInitializatorStrategyAskScene::kTag);
    window->setCurrentLayer(layer);
    return window;
}

void FieldInitializatorStrategyAskMainScene::initModal(engine::Node* root) {
    noInternet_ = createModalNoInternet(root);
    const Translator& words = Translator::Instance();
    if (engine::Text* question = Utility::handleListView(root, "scroll", "txt"))
        question->setString(words.t("YOU WANT TO SEE ADS AND UNBLOCK HINT"));
    if (auto* header = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName("txt_header", root)))
        header->setString(words.t("Look The video"));

    // Copied to a local so that the handlers capture the weak pointer and not this initializer.
    std::weak_ptr<ModalAsk> offer = offer_;
    if (auto* no = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName("Button_no", root))) {
        no->setTitleText(words.t("No"));
        no->addTouchEventListener([offer](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            if (std::shared_ptr<ModalAsk> window = offer.lock()) window->tryClose();
        });
    }
    if (auto* yes = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName("Button_yes", root))) {
        yes->setTitleText(words.t("Yes!"));
        std::weak_ptr<ModalAsk> noInternet = noInternet_;
        yes->addTouchEventListener([offer, noInternet](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            const ServiceProvider& services = ServiceProvider::getInstance();
            std::shared_ptr<IServiceDevicePlatform> device = services.getDevicePlatform();
            // Without a platform service the device counts as online. Without an ads service no
            // video starts, yet the offer still closes.
            if (!device || device->isInternetAvailable()) {
                if (auto ads = services.getAdsService()) ads->showRewardAds();
                if (std::shared_ptr<ModalAsk> window = offer.lock()) window->tryClose();
            } else if (std::shared_ptr<ModalAsk> window = noInternet.lock()) {
                // The offer is not closed on this path, so "Yes!" can be pressed again once the
                // device is online.
                window->tryOpenAnywhere();
            }
        });
    }
}
