// The screen of a lost boss fight: it says so, "Continue!" goes back to the previous location, "Menu"
// makes the previous location current and returns to the main menu (so that Continue resumes there).
#pragma once

#include <memory>

#include "engine/core/Scene.h"

class GameOverScene : public engine::Layer {
public:
    static constexpr const char* kScrollName = "scroll";
    static constexpr const char* kTextName = "txt";
    static constexpr const char* kContinueButton = "btn_ok";
    static constexpr const char* kMenuButton = "btn_restart";
    static constexpr float kFadeSeconds = 1.0f;

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GameOverScene> create();
    const char* typeName() const override { return "GameOverScene"; }
    bool init();
};
