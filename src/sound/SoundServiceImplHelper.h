// What the sound service remembers for the whole process: the background track it last started and a
// stack of tracks to return to (the room's music under a boss fight). The music switch itself lives in the
// engine's key-value store under "enable_sound" (on when never written) and survives a restart.
#pragma once

#include <deque>
#include <string>

class SoundServiceImplHelper {
public:
    static constexpr const char* kEnableSoundKey = "enable_sound";

    static SoundServiceImplHelper& Instance();

    // "enable_sound" from the engine's key-value store, true when never written.
    static bool isEnableMusic();

    std::string current;             // the background track playing through the service (empty once stopped)
    std::deque<std::string> pushed;  // used as a stack, top = back

    // Test hook: forgets the current track and the stack.
    void reset();

private:
    SoundServiceImplHelper() = default;
};
