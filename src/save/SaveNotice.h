// Tells the player, in the window and in their language, what the save store could not do: the save was
// damaged and kept aside, or progress cannot be saved (read-only, disk full). Each notice is shown once, as a
// banner across the top of whatever scene is running when it arrives (at the latest the first scene once
// it has finished fading in), for kShowSeconds of game time (a pause menu holds it), placed again when the
// window is resized.
//
// start() hooks it into the frame loop; it asks the engine's store for a notice every frame, so a store that
// fails in the middle of play is reported as it fails. The banner is a node of that scene, named kNodeName.
#pragma once

#include <string>

#include "engine/store/KeyValueStore.h"

namespace SaveNotice {

inline constexpr const char* kNodeName = "save_notice";
inline constexpr float kShowSeconds = 6.f;
inline constexpr const char* kFont = "fonts/OldStandard-Bold.ttf";

// The translation key of the message for a notice of this kind ("" for Kind::None).
std::string messageKey(engine::StoreNotice::Kind kind);

void start();

}  // namespace SaveNotice
