// What the keys do, installed on the Director at start-up (the desktop sends Esc as Back, F11 as
// ToggleFullscreen; a phone's back button is Back too).
//
// Back, the first that applies:
// 1. an ad (the desktop's reward video) is on screen: it takes the key, closing as its Close would when
//    Close is allowed, else nothing happens (the ad plug-in's takeBack);
// 2. a menu window (pause, settings, the New Game question) is open: it closes;
// 3. a close-up or another window of the room is open: it closes, as its close button would (the
//    end-of-game award is left alone: only its own button goes on from it);
// 4. in a room whose back button is shown: back to the previous room, as that button does;
// 5. in a room or a cutscene: the pause menu opens, and the game under it waits (a cutscene's Skip stays
//    as it is, for leaving it at once).
// Elsewhere (the title screen, the end screens) Back does nothing more.
// ToggleFullscreen switches the fullscreen setting, saved as if chosen in the settings.
#pragma once

#include "engine/core/Director.h"

class GameKeys {
public:
    static void install();
    static void onKey(engine::Director::Key key);
};
