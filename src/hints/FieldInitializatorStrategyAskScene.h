// The no-connection window's content: "btn_ok" titled "Ok" (it closes the window), "txt_up" and
// "txt_bottom" with their texts. Missing nodes are skipped.
#pragma once

#include "windows/IFIeildInitializer.h"

class FieldInitializatorStrategyAskScene : public IFIeildInitializer {
public:
    static constexpr const char* kLayout = "common/no_internet/no_internet";
    static constexpr const char* kCloseButton = "btn_ok";
    static constexpr const char* kTag = "FieldInitializatorStrategyAskScene";

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}
};
