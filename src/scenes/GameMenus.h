// The game's own menus, each a MenuWindow over the running scene, in both languages:
// - the pause menu (Esc in a room or a cutscene): resume, settings (which come back to the pause menu),
//   main menu; the game's clock stands still under it;
// - the settings (from the title screen and the pause menu): music and effects volume in steps of 10 %,
//   fullscreen on or off, English or Russian; each change is saved and applied at once (GameSettings). A
//   new language builds the screen behind again, so every text on it is in that language;
// - the New Game question, asked before New Game replaces a game in progress.
#pragma once

#include <functional>

#include "scenes/MenuWindow.h"

class GameMenus {
public:
    static constexpr const char* kPauseLayout = "menu/PauseMenu";
    static constexpr const char* kSettingsLayout = "menu/Settings";
    static constexpr const char* kNewGameQuestionLayout = "menu/NewGameQuestion";
    static constexpr const char* kPressSound = "sound/fx/press.mp3";

    // Over a room or a cutscene; the game under it is paused while it (or the settings it leads to) is
    // open, a cutscene's music with it. "Main menu" leaves a cutscene as seen, as Skip does.
    static void openPauseMenu();
    // afterClose runs when the settings close without a rebuilt screen (null: nothing); pause says what
    // the settings pause while open (the pause menu's own pause, when reached from it).
    static void openSettings(std::function<void()> afterClose = {},
                             MenuWindow::Pause pause = MenuWindow::Pause::None);
    // yes runs when the player agrees; No or Esc only closes the question. False (logged) when the
    // question's layout cannot be built: the caller decides what to do without it.
    static bool askNewGame(std::function<void()> yes);
};
