// What the game asks of the web page around it (written in JavaScript, in WebPage.cpp).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace dread::web {

// Mounts `folder` on the browser's IndexedDB and starts loading what is stored there; the page calls
// dread_web_save_loaded() when it is in (also when the browser refuses storage: the folder then starts
// empty and the failure is logged to the console).
void loadSaveFolder(const char* folder);
// Writes the save folder back to IndexedDB. A write already under way is followed by one more when it
// ends, so the last state always gets stored and writes never overlap.
void storeSaveFolder();
// The canvas's size in CSS pixels, which the page's style makes the whole viewport.
engine::Size canvasCssSize();
// The page's language as the game's language code ("ru", "en", ...).
std::string browserLanguage();
// Opens a link in a new tab; true (a blocked pop-up is the browser's to report).
bool openUrl(const std::string& url);
// Replaces the game with a message (content errors, no WebGL 2).
void showFailure(const std::string& message);

}  // namespace dread::web
