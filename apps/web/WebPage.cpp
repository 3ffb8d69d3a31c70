/*
 * Joins the C++ game to the page through small JavaScript functions: saved files, language, links,
 * canvas size and failure text. loadSaveFolder must run before storeSaveFolder, since it creates
 * Module.dreadSave and mounts the folder. Both only start their work and return; the load reports
 * its end through dread_web_save_loaded().
 */
#include "WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace {

// Module.dreadSave tracks the writes to IndexedDB: whether one is under way, whether another is wanted
// after it, and how many have completed (the browser test waits on that before it reloads the page).
EM_JS(void, dreadLoadSaveFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    Module.dreadSave = {busy : false, again : false, stored : 0, failed : 0};
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        // An error is only logged: the callback is still called, so the game does not wait forever
        // for its save.
        if (err) console.error('dread: the stored save cannot be read from IndexedDB: ' + err);
        Module._dread_web_save_loaded();
    });
});

// Calls made during a write are merged: if two more arrive while one runs, a single further write
// follows and carries the changes of both.
EM_JS(void, dreadStoreSaveFolder, (), {
    const save = Module.dreadSave;
    if (save.busy) {
        save.again = true;
        return;
    }
    save.busy = true;
    const done = function(err) {
        if (err) {
            save.failed++;
            console.error('dread: the save cannot be written to IndexedDB: ' + err);
        } else {
            save.stored++;
        }
        // busy stays true through the follow-up write, so two writes started here never overlap. A
        // failed write is not repeated unless another was asked for.
        if (save.again) {
            save.again = false;
            FS.syncfs(false, done);
        } else {
            save.busy = false;
        }
    };
    FS.syncfs(false, done);
});

// Keeps only the part before the dash, in lower case: 'en-US' gives 'en'. The string is allocated
// on the C heap and the caller must free it.
EM_JS(char*, dreadBrowserLanguage, (), {
    const lang = (navigator.language || 'en').split('-')[0].toLowerCase();
    return stringToNewUTF8(lang);
});

EM_JS(void, dreadOpenUrl, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

EM_JS(void, dreadShowFailure, (const char* message), {
    const box = document.getElementById('failure');
    if (box) {
        // Set as plain text, so angle brackets in a message show as they are.
        box.textContent = UTF8ToString(message);
        box.style.display = 'block';
    }
});

}  // namespace

namespace dread::web {

void loadSaveFolder(const char* folder) { dreadLoadSaveFolder(folder); }
void storeSaveFolder() { dreadStoreSaveFolder(); }

engine::Size canvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string browserLanguage() {
    char* raw = dreadBrowserLanguage();
    std::string lang = raw ? raw : "en";
    // Freed only after std::string has made its copy; free() accepts null.
    std::free(raw);
    return lang;
}

bool openUrl(const std::string& url) {
    dreadOpenUrl(url.c_str());
    return true;
}
void showFailure(const std::string& message) { dreadShowFailure(message.c_str()); }

}  // namespace dread::web
