// The reward-video offer's content: the header "Look The video", the scrolling question, "Yes!" and "No".
// "No" closes the offer. "Yes!" starts the reward video and closes the offer when the device is online;
// offline it opens the no-connection window instead, built once by this initializer on the offer's layer.
// The offer is held weakly: the HUD's RestoreHint owns it.
#pragma once

#include <memory>

#include "windows/IFIeildInitializer.h"

class ModalAsk;

class FieldInitializatorStrategyAskMainScene : public IFIeildInitializer {
public:
    static constexpr const char* kLayout = "common/window_ads/MainScene";
    static constexpr const char* kCloseButton = "btn_restart";
    static constexpr const char* kTag = "FieldInitializatorStrategyAskMainScene";

    explicit FieldInitializatorStrategyAskMainScene(std::weak_ptr<ModalAsk> offer) : offer_(std::move(offer)) {}

    void onInit(engine::Node* root) override { initModal(root); }
    void onDestroy(engine::Node* /*root*/) override {}

    void initModal(engine::Node* root);
    std::shared_ptr<ModalAsk> createModalNoInternet(engine::Node* layer);
    const std::shared_ptr<ModalAsk>& getNoInternetWindow() const { return noInternet_; }

private:
    std::shared_ptr<ModalAsk> noInternet_;
    std::weak_ptr<ModalAsk> offer_;
};
