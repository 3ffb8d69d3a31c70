/*
 * Keeps one process-wide record of the music state and reads the music switch afresh from the
 * store at each call, so a changed setting counts at once.
 */
#include "sound/SoundServiceImplHelper.h"

#include "engine/app/ProcessState.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"

SoundServiceImplHelper& SoundServiceImplHelper::Instance() {
    // The constructor is private, so the object is created by a lambda written inside a member,
    // which has access to it.
    return engine::ProcessState::get<SoundServiceImplHelper>([] { return new SoundServiceImplHelper(); });
}

bool SoundServiceImplHelper::isEnableMusic() {
    // Without a Director there is no store to ask, and the answer is off rather than the stored
    // default of on.
    if (!engine::Director::exists()) return false;
    return engine::Director::instance().getKeyValueStore().getBool(kEnableSoundKey, true);
}

void SoundServiceImplHelper::reset() {
    current.clear();
    pushed.clear();
}
