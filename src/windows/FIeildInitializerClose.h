// The initializer of the reward window that ends a location's hidden-object search: shows the award picture,
// and its "btn_ok" closes the window, restarts the location session in its next state and hands out the
// award tool unless it was handed out already (the location session does so when the search ends).
#pragma once

#include <memory>
#include <string>

#include "windows/IFIeildInitializer.h"
#include "windows/IModal.h"

class IGameSession;

class FIeildInitializerClose : public IFIeildInitializer {
public:
    static constexpr const char* kAwardSprite = "award";
    static constexpr const char* kOkButton = "btn_ok";
    static constexpr const char* kText = "txt";

    FIeildInitializerClose(std::string picturePath, std::string toolId, std::weak_ptr<IModal> window,
                           std::weak_ptr<IGameSession> session);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;

private:
    std::string picturePath_;
    std::string toolId_;
    std::weak_ptr<IModal> window_;
    std::weak_ptr<IGameSession> session_;
};
