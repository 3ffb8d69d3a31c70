// The behaviour of a password close-up: a touch that ends on the action node stores the zone as solved and
// reveals the password (the prefix text, the password, and the nodes the reveal shows and hides, in the
// window and in the room behind it). Built anew at every tap that opens the window.
#pragma once

#include <memory>

#include "puzzles/generate_password_and_set_open/StrategyGeneratePasswordAndSetOpen.h"
#include "windows/IFIeildInitializer.h"

class FieldInitializerGeneratePasswordAndSetOpen
    : public IFIeildInitializer,
      public std::enable_shared_from_this<FieldInitializerGeneratePasswordAndSetOpen> {
public:
    // layer: the room layer behind the window, watched (may be null).
    FieldInitializerGeneratePasswordAndSetOpen(PasswordRevealData data, engine::Node* layer);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}

    void initAsPassed(engine::Node* root);

private:
    PasswordRevealData data_;
    std::weak_ptr<engine::Node> layer_;
};
