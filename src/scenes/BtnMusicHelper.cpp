/*
 * Reads the music switch through SoundServiceImplHelper and writes it under that class's
 * kEnableSoundKey, then pauses or resumes the background music to match.
 */
#include "scenes/BtnMusicHelper.h"

#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"
#include "sound/SoundServiceImplHelper.h"

bool BtnMusicHelper::isAcceptMusic() {
    return SoundServiceImplHelper::isEnableMusic();
}

void BtnMusicHelper::setEnableMusic(bool on) {
    engine::Director& director = engine::Director::instance();
    director.getKeyValueStore().setBool(SoundServiceImplHelper::kEnableSoundKey, on);
    if (on)
        director.getAudio().resumeBackgroundMusic();
    else
        director.getAudio().pauseBackgroundMusic();
}
