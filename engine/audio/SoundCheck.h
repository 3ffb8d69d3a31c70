// Whether a sound can be played in full: the file is decoded to its end with SDL_mixer's own decoders, as
// the mixer will when it plays it, so that a cut-short or corrupt music or effect file is found before a
// player hears silence (or half a track).
//
// The mixer is opened on SDL's silent "dummy" driver for as long as the checker lives (nothing is played,
// and no device is needed); when the mixer is already open (the game is running), that one is used.
// What each format can tell:
//   WAV: a data chunk shorter than its header says is refused by SDL's reader.
//   OGG: a stream that does not decode to its end is refused by the decoder.
//   MP3: the decoder resyncs over damage and stops at a cut quietly, so the checker adds two tests: what
//        the decoder says while it decodes (its notes on damage, caught from its output), and the length
//        decoded against the frame count that an encoder's Xing/Info header declares.
// Game thread only, like the rest of the audio.
#pragma once

#include <string>

namespace engine {

class SoundCheck {
public:
    SoundCheck();
    ~SoundCheck();
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // Empty when the mixer could be opened; otherwise why not (then every file is only read).
    const std::string& unavailable() const { return unavailable_; }

    // Empty when the sound file at path (a full path) decodes to its end; otherwise why not, in the
    // decoder's words where it has some.
    std::string problemWith(const std::string& path);

private:
    bool openedHere_ = false;
    bool audioStartedHere_ = false;
    std::string unavailable_;
};

}  // namespace engine
