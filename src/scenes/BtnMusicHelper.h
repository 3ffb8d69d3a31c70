// The music switch as the menu button sees it: "enable_sound" in the engine's key-value store (on when
// never written). Switching also pauses or resumes the background music at once.
#pragma once

class BtnMusicHelper {
public:
    static bool isAcceptMusic();
    static void setEnableMusic(bool on);
};
