// dread in a web browser: the game on a canvas that fills the page, driven by the browser's animation
// frames, with real touches (two fingers pinch), the mouse of a desktop browser, sound from the first touch
// on, and the save in the browser's IndexedDB.
//
// Start-up cannot block in a browser, so it runs in steps: main() mounts the save folder on IndexedDB and
// asks for the stored files, then hands the page's animation frames to frame(); frame() waits until the
// stored files are in, starts the game, and from then on runs one game frame per animation frame. After any
// frame whose commit changed the save file, the save folder is written back to IndexedDB; a closed tab
// loses at most the action of the frame being written.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../dread/DesktopInput.h"
#include "../dread/StartupChecks.h"
#include "DebugHook.h"
#include "engine/input/FingerInput.h"
#include "WebPage.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "engine/app/Device.h"
#include "engine/app/View.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "save/DBServiceImpl.h"

namespace dread {
namespace {

// Where web.sh packages res/, and the folder kept in IndexedDB.
constexpr const char* kResDir = "/res";
constexpr const char* kSaveDir = "/save";
constexpr const char* kSavePath = "/save/save.db";
// Long frames (a tab in the background, a stall) advance the game by this much at most.
constexpr double kMaxFrameSeconds = 0.1;

enum class Stage { LoadingSave, Running, Failed };

struct WebGame {
    Stage stage = Stage::LoadingSave;
    bool saveLoaded = false;
    std::unique_ptr<GameApplication> app;
    std::shared_ptr<engine::GLView> view;
    std::shared_ptr<engine::SqliteKeyValueStore> store;
    uint64_t storedFileChanges = 0;
    DesktopInput mouse;
    engine::FingerInput fingers;
    bool background = false;
    Uint64 last = 0;

    void enterBackground() {
        if (background || !app) return;
        background = true;
        mouse.cancelAll();
        fingers.cancelAll();
        app->applicationDidEnterBackground();
        GameApplication::saveProgress();
    }
    void enterForeground() {
        if (!background || !app) return;
        background = false;
        last = SDL_GetPerformanceCounter();
        app->applicationWillEnterForeground();
    }
    void handle(const SDL_Event& e);
    bool start();
    void runFrame();
    void fail(const std::string& message);
};

WebGame& game() {
    static WebGame instance;
    return instance;
}

void WebGame::handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                enterBackground();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                enterForeground();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                // A rotation or a resized browser window: the fixed-height policy recomputes the world width.
                if (view) view->syncFrameSize();
                break;
            default:
                break;
        }
        return;
    }
    if (background || !view) return;
    if (e.type == SDL_FINGERDOWN) ++web::inputCounts().fingersDown;
    if (e.type == SDL_MOUSEBUTTONDOWN) ++web::inputCounts().mouseDown;
    fingers.handle(e, view->getFrameSize());
    mouse.handle(e);
}

void WebGame::fail(const std::string& message) {
    std::fprintf(stderr, "dread: %s\n", message.c_str());
    web::showFailure(message);
    stage = Stage::Failed;
    emscripten_cancel_main_loop();
}

bool WebGame::start() {
    engine::Director& director = engine::Director::instance();
    ServiceProvider& services = ServiceProvider::getInstance();
    engine::Device::setLanguage(web::browserLanguage());
    engine::FileUtils::instance().addSearchPath(kResDir);
    engine::Device::setUrlOpener(web::openUrl);

    store = std::make_shared<engine::SqliteKeyValueStore>(kSavePath);
    if (!store->ok())
        std::fprintf(stderr, "dread: %s; this visit's progress is not saved\n", store->error().c_str());
    director.setKeyValueStore(store);
    services.setDbService(std::make_shared<DBServiceImpl>());

    const std::vector<engine::ContentError> errors = startupContentErrors();
    if (!errors.empty()) {
        std::string all;
        for (const engine::ContentError& e : errors) all += e.toString() + "\n";
        fail(std::to_string(errors.size()) + " content error(s):\n" + all);
        return false;
    }

    // The page's audio starts suspended; SDL resumes it on the first touch, click or key.
    if (std::unique_ptr<engine::MixerAudio> audio = engine::MixerAudio::open())
        director.setAudio(std::shared_ptr<engine::MixerAudio>(std::move(audio)));
    else
        std::fprintf(stderr, "dread: no audio; the game runs silent\n");

    app = std::make_unique<GameApplication>(kResDir);
    const engine::Size page = web::canvasCssSize();
    engine::View::setFactory([this, page](const std::string& title, engine::Rect) -> std::shared_ptr<engine::View> {
        view = engine::GLView::createWindow(title, static_cast<int>(page.width), static_cast<int>(page.height), true);
        return view;
    });
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        fail("this browser cannot draw the game (it needs WebGL 2)");
        return false;
    }
    // The store's opening wrote the file (a new save, or the journal mode): keep that in IndexedDB too.
    storedFileChanges = store->fileChanges();
    web::storeSaveFolder();
    last = SDL_GetPerformanceCounter();
    return true;
}

void WebGame::runFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (background) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    mouse.tick();
    engine::Director::instance().mainLoop(static_cast<float>(dt));
    // The Director committed this frame's writes at its end; copy them out if they reached the file.
    if (store->fileChanges() != storedFileChanges) {
        storedFileChanges = store->fileChanges();
        web::storeSaveFolder();
    }
}

void frame() {
    WebGame& g = game();
    switch (g.stage) {
        case Stage::LoadingSave:
            if (!g.saveLoaded) return;
            if (g.start()) g.stage = Stage::Running;
            return;
        case Stage::Running:
            g.runFrame();
            return;
        case Stage::Failed:
            return;
    }
}

}  // namespace
}  // namespace dread

// Called by the page once the save folder holds what IndexedDB had stored (or nothing, on a first visit or
// when the browser keeps no storage for the page).
extern "C" EMSCRIPTEN_KEEPALIVE void dread_web_save_loaded() { dread::game().saveLoaded = true; }

int main() {
    // Touches arrive as fingers; the mouse clicks browsers synthesize from them would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        dread::web::showFailure(std::string("the page cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    dread::web::loadSaveFolder(dread::kSaveDir);
    // The browser calls frame() on every animation frame; main() never returns past this line.
    emscripten_set_main_loop(dread::frame, 0, 1);
    return 0;
}
