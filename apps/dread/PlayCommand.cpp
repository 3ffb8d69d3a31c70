/*
 * Plays the game in an SDL window: it reads the options, connects the engine to a save store,
 * audio and a window, and then loops until the user quits or the frame limit is reached. SDL
 * events go to Host, which passes window changes to the game, keys to the Director and mouse
 * events to DesktopInput; the Director's main loop then advances the game by the measured time.
 * The order of setup matters, as the content is checked before a window opens and the view factory
 * must be in place before the launch. Shutdown saves first, then takes down the scenes, the
 * callbacks and the window.
 */
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "CommandLine.h"
#include "Commands.h"
#include "DesktopInput.h"
#include "StartupChecks.h"
#include "save/DBServiceImpl.h"
#include "app/GameApplication.h"
#include "app/GameSettings.h"
#include "scenes/MenuScene.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/ContentCheck.h"
#include "data/DataGame.h"
#include "platform/StoreLinks.h"
#include "engine/app/DesktopUrl.h"
#include "engine/app/Device.h"
#include "engine/app/Log.h"
#include "engine/app/View.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/GLView.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"

namespace dread {
namespace {

constexpr const char* kUsage =
    "usage: dread play [options]\n"
    "Plays the game in a window. The mouse is your finger; the mouse wheel, or a drag with Ctrl held (or\n"
    "with the right button), pinches. Esc closes a window, goes back a room or opens the pause menu;\n"
    "F11 switches fullscreen.\n"
    "\n"
    "options:\n"
    "  --window WxH    window size in pixels (default 960x640); the window can be resized\n"
    "  --save FILE     save file (default $XDG_DATA_HOME/dread/save.db, else ~/.local/share/dread/save.db)\n"
    "  --ephemeral     keep progress for this run only (nothing is read or written on disk)\n"
    "  --lang CODE     language of the texts (\"ru\" for Russian, anything else English), kept as the\n"
    "                  setting; default: the settings window's choice, else LC_ALL, LC_MESSAGES or LANG\n"
    "  --res DIR       content folder (default: the demo adventure's res/)\n"
    "  --store-url URL      the game's page in the store application (default: res/settings/store.xml)\n"
    "  --store-web-url URL  the game's page on the store's web site (default: res/settings/store.xml)\n"
    "  --frames N      quit after N frames (smoke tests)\n"
    "  --help          this text\n";

// Long frames (a stall, a debugger) advance the game by this much at most, so nothing jumps ahead.
constexpr double kMaxFrameSeconds = 0.1;
// How long the loop sleeps between looks at the event queue while in the background, and so about
// the longest wait before a restored window reacts.
constexpr Uint32 kBackgroundPollMs = 50;

// A variable that is set but empty counts as unset. With neither variable the save goes into the
// current directory. The path is only put together here; no folder is made.
std::string defaultSavePath() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "dread" / "save.db").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "dread" / "save.db").string();
    return "dread-save.db";
}

// Looks only at the environment and does not try to connect, so a display that is named but cannot
// be reached shows up later, when the launch fails.
bool hasDisplay() {
    // An explicitly chosen video driver (offscreen under tests) counts as the user's decision.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

// A hand over whatever a tap would press (buttons, the bag's tools, a room's zones and hotspots, a
// search's items, map points, dialog choices), the arrow elsewhere, as a desktop player expects. The touch
// dispatcher answers, from the hit tests a real touch goes through: a dimmed window's background presses
// nothing, so behind it the arrow stays.
class HoverCursor {
public:
    HoverCursor() = default;
    ~HoverCursor() {
        if (arrow_) SDL_FreeCursor(arrow_);
        if (hand_) SDL_FreeCursor(hand_);
    }
    // A copy would hold the same two cursors, and both destructors would free them.
    HoverCursor(const HoverCursor&) = delete;
    HoverCursor& operator=(const HoverCursor&) = delete;

    // Turns the window position into world coordinates, asks the dispatcher what a touch there
    // would press, and changes the cursor only when the answer differs from last time. That makes
    // it cheap enough to call in each frame.
    void update(int x, int y) {
        engine::Director& director = engine::Director::instance();
        const engine::Vec2 world = director.convertToGL({static_cast<float>(x), static_cast<float>(y)});
        const bool overButton = director.getEventDispatcher().wouldPressAt(director.getRunningScene(), world);
        if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);  // once video is up
        if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        // If one of the cursors could not be made, the current one stays and the next call tries
        // again.
        if (overButton == hand_shown_ || !arrow_ || !hand_) return;
        hand_shown_ = overButton;
        SDL_SetCursor(overButton ? hand_ : arrow_);
    }

private:
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool hand_shown_ = false;
};

// What the event handlers and the main loop share. It refers to the app without owning it, so the
// app has to outlive it. The view stays null until the factory has run.
struct Host {
    GameApplication& app;
    std::shared_ptr<engine::GLView> view;
    DesktopInput input;
    HoverCursor cursor;
    bool running = true;
    bool background = false;

    // The guard is needed because hiding a window can bring more than one of these events. Fingers
    // are lifted here since mouse events are dropped while in the background, and a release that
    // happens then would leave one held down. Progress is saved because the process may be ended
    // without coming back.
    void enterBackground() {
        if (background) return;
        background = true;
        input.cancelAll();
        app.applicationDidEnterBackground();
        GameApplication::saveProgress();
    }
    // Does nothing unless the game was in the background, so the events of a window first being
    // shown do not wake a game that was not paused.
    void enterForeground() {
        if (!background) return;
        background = false;
        app.applicationWillEnterForeground();
    }
    // Quit and window events are handled in the background too, otherwise the game could not be
    // closed or brought back from there. Keys and mouse input are dropped until it returns.
    void handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Size events can come before there is a view, and the new size has to reach
                    // it for the picture to fit the window.
                    if (view) view->syncFrameSize();
                    break;
                default:
                    break;
            }
        } else if (e.type == SDL_KEYDOWN && !background && !e.key.repeat) {
            // Repeats are filtered out above, so holding Esc asks for one step back and not a
            // whole series.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                engine::Director::instance().queueKey(engine::Director::Key::Back);
            else if (e.key.keysym.sym == SDLK_F11)
                engine::Director::instance().queueKey(engine::Director::Key::ToggleFullscreen);
        } else if (!background) {
            input.handle(e);
        }
    }
};

}  // namespace

// Returns 0 after a normal end or --help, 2 for a usage mistake or a content folder that was named
// but does not exist, and 1 when there is no display, the content has errors or the launch fails.
int runPlay(const std::vector<std::string>& args) {
    CommandLine cl("play", args);
    if (cl.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool ephemeral = cl.flag("--ephemeral");
    const std::optional<std::string> windowText = cl.option("--window");
    const std::optional<std::string> savePath = cl.option("--save");
    const std::optional<std::string> lang = cl.option("--lang");
    const std::optional<std::string> resOption = cl.option("--res");
    const std::optional<std::string> framesText = cl.option("--frames");
    const std::optional<std::string> storeUrl = cl.option("--store-url");
    const std::optional<std::string> storeWebUrl = cl.option("--store-web-url");
    // Needs the lookups above to have removed the known options first. An unknown option is
    // recorded inside positionals() and keeps its own message.
    if (!cl.positionals().empty()) cl.fail("takes no arguments (see dread play --help)");
    if (cl.failed()) return failWith("play", cl.error(), 2);

    engine::Size window{GameApplication::kWindowFrame.size};
    if (windowText) {
        std::optional<engine::Size> size = parseSize(*windowText);
        if (!size) return failWith("play", "--window takes WIDTHxHEIGHT in pixels, such as 1280x800", 2);
        window = *size;
    }
    // Minus one means no limit. parseCount gives no negative numbers, so the user cannot ask for
    // it, and --frames 0 opens the game and leaves without drawing a frame.
    long frameLimit = -1;
    if (framesText) {
        std::optional<long> n = parseCount(*framesText);
        if (!n) return failWith("play", "--frames takes a whole number", 2);
        frameLimit = *n;
    }
    if (ephemeral && savePath) return failWith("play", "--ephemeral and --save exclude each other", 2);
    if (!hasDisplay())
        return failWith(
            "play",
            "no display (DISPLAY and WAYLAND_DISPLAY are unset); draw a layout with `dread render` "
            "instead, or let `dread autoplay` play the game headless");

    // The engine first, then the services, so both outlive everything that saves when the process ends.
    engine::Director& director = engine::Director::instance();
    ServiceProvider& services = ServiceProvider::getInstance();
    if (lang) engine::Device::setLanguage(*lang);

    const std::string resDir =
        resOption ? std::filesystem::absolute(*resOption).string() : defaultResourceDir();
    // Only a folder the user named is tested here. The default may be the plain "res" that
    // defaultResourceDir() returns when it finds nothing, and the content check below then has to
    // report it.
    if (resOption && !std::filesystem::is_directory(resDir))
        return failWith("play", "content folder " + resDir + " does not exist", 2);
    // Comes before ensureDefaultFont(), which searches for the font through FileUtils.
    engine::FileUtils::instance().addSearchPath(resDir);
    ensureDefaultFont();
    if (storeUrl) StoreLinks::Instance().setStoreUrl(*storeUrl);
    if (storeWebUrl) StoreLinks::Instance().setWebUrl(*storeWebUrl);
    engine::Device::setUrlOpener(engine::openUrlOnDesktop);

    // Progress goes to a store in memory, and the database service is not installed, as it is for
    // a save file.
    if (ephemeral) {
        director.setKeyValueStore(std::make_shared<engine::MemoryKeyValueStore>());
    } else {
        // A store that cannot be opened gives a warning and the game still starts, so an
        // unwritable folder does not keep anyone from playing.
        auto store = std::make_shared<engine::SqliteKeyValueStore>(savePath ? *savePath : defaultSavePath());
        if (!store->ok())
            std::fprintf(stderr, "dread play: %s; this run's progress is not saved\n",
                         store->error().c_str());
        if (!store->keptAsidePath().empty())
            std::fprintf(stderr, "dread play: the save was damaged; it is kept as '%s' and a new save starts\n",
                         store->keptAsidePath().c_str());
        director.setKeyValueStore(store);
        services.setDbService(std::make_shared<DBServiceImpl>());
    }

    // Done before audio and window are opened, so a broken pack ends with a list on stderr and
    // nothing flashes up on the screen.
    const std::vector<engine::ContentError> errors = startupContentErrors();
    if (!errors.empty()) {
        for (const engine::ContentError& e : errors) std::fprintf(stderr, "%s\n", e.toString().c_str());
        return failWith("play", std::to_string(errors.size()) + " content error(s) in " + resDir);
    }

    // open() gives null when there is no device, which is no reason to stop. Otherwise ownership
    // moves from the unique pointer to a shared one that the Director keeps.
    if (std::unique_ptr<engine::MixerAudio> audio = engine::MixerAudio::open()) {
        director.setAudio(std::shared_ptr<engine::MixerAudio>(std::move(audio)));
    } else {
        std::fprintf(stderr, "dread play: no audio device; the game runs silent\n");
    }

    GameApplication app(resDir);
    // The two functions set below refer to this local, so they must not be called once runPlay()
    // has returned.
    Host host{app, nullptr, {}, {}};
    engine::View::setFactory(
        [&host, window](const std::string& title, engine::Rect) -> std::shared_ptr<engine::View> {
            // Keeps the view in host as well, where size events and the fullscreen switch find it.
            // The rectangle the caller passes is ignored in favour of the size from --window or
            // the default.
            host.view = engine::GLView::createWindow(title, static_cast<int>(window.width),
                                                     static_cast<int>(window.height), true);
            return host.view;
        });
    // Fullscreen fills the desktop at its own resolution; leaving it gives the window back its size.
    engine::Device::setFullscreenSwitch([&host](bool on) {
        // Reports failure while there is no window to switch.
        if (!host.view || !host.view->window()) return false;
        const bool done =
            SDL_SetWindowFullscreen(host.view->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
        if (!done) std::fprintf(stderr, "dread play: cannot switch fullscreen: %s\n", SDL_GetError());
        // The size is read again whether or not the switch worked, so the view matches the window
        // as it really is.
        host.view->syncFrameSize();
        return done;
    });
    // The device was given the code as typed, but the setting is narrowed to two values: "--lang
    // de" is kept as en.
    if (lang) GameSettings::setLanguage(*lang == "ru" ? "ru" : "en");
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        // The factory holds a reference to host, which is about to go out of scope.
        engine::View::setFactory(nullptr);
        director.reset();
        return failWith("play", "the window cannot open (see above); `dread render` draws without one");
    }

    const double frameSeconds = director.getAnimationInterval();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long frames = 0;
    // Rounds spent in the background skip the counter at the end, so --frames counts frames that
    // were played.
    while (host.running && (frameLimit < 0 || frames < frameLimit)) {
        // Used for pacing only. The game's time step is measured from last, which also covers the
        // sleep at the end of the previous round.
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) host.handle(e);
        if (host.background) {
            SDL_Delay(kBackgroundPollMs);
            // Moves the clock along while nothing is played, so the first frame after the return
            // does not include the time away.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(ticksPerSecond);
        last = now;
        // A stall of 2.5 seconds advances the game by 0.1; the other 2.4 are dropped and not
        // caught up later.
        if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
        // Before mainLoop(), so that the touches of this wheel step are already queued when the
        // frame runs.
        host.input.tick();
        director.mainLoop(static_cast<float>(dt));
        // Every frame, not only when the mouse moves: what is under a still pointer changes too (a zone
        // solved, a window opened, a new room).
        if (SDL_GetMouseFocus()) {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            host.cursor.update(x, y);
        }
        ++frames;
        // Vsync usually paces the loop; without it, sleep out the rest of the frame.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                             static_cast<double>(ticksPerSecond);
        // The cast drops the fraction: with 11.4 ms left it sleeps 11, leaning towards a frame
        // that is slightly early. A frame that took longer than the interval is followed at once
        // by the next.
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }

    // Has to come before the reset below, while the Director still has the store and the scenes it
    // was given.
    GameApplication::saveProgress();
    // Scenes go while the services they call still exist; the window and the audio device close here.
    director.reset();
    // The factory and the fullscreen switch refer to host, so they are removed before it goes out
    // of scope. The view is let go after them.
    engine::View::setFactory(nullptr);
    engine::Device::setUrlOpener(nullptr);
    engine::Device::setFullscreenSwitch(nullptr);
    host.view.reset();
    return 0;
}

}  // namespace dread
