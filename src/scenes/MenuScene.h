// The main menu: "Continue" resumes the game (through the intro cutscene the first time), "New Game" starts
// over from the first room, and the music switch. Built from the layout "menu/MainScene"; a layout without
// one of its buttons or labels leaves that control out (the content checker reports it).
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine
class BtnMusic;

class MenuScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "menu/MainScene";
    static constexpr const char* kContinueButton = "play_btn";
    static constexpr const char* kContinueLabel = "txt";
    static constexpr const char* kNewGameButton = "new_game_btn";
    static constexpr const char* kNewGameLabel = "txt_new_game";
    // Opens the settings window; a title screen without it simply has none.
    static constexpr const char* kSettingsButton = "btn_settings";
    static constexpr const char* kMusic = "sound/menu.mp3";
    static constexpr const char* kIntroFlag = "intero_video";
    static constexpr const char* kFirstLocation = "zero";
    static constexpr float kIntroFadeSeconds = 0.3f;
    static constexpr engine::Color4B kPressedLabelColor{32, 0, 0, 255};

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<MenuScene> create();
    const char* typeName() const override { return "MenuScene"; }

    // The menu sequence; false only when the layer itself cannot be initialised.
    bool init();

    // The two actions, as a touch that ends on their button runs them.
    static void onContinue();
    // New Game: asks first when the save holds a game in progress (the intro was started).
    static void onNewGame();
    static void startNewGame();

private:
    // Label feedback shared by both buttons: pressed colour while a finger is on the button, the label's
    // own colour again when the touch ends or is cancelled; `action` runs only when it ends on the button.
    void bindButton(engine::Node* root, const char* buttonName, const char* labelName, const char* title,
                    void (*action)());

    std::shared_ptr<BtnMusic> btnMusic_;
};
