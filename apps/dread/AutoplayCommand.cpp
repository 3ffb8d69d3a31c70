/*
 * Parses the options of a headless run, prepares a harness with its store, seed and language, lets
 * an autoplayer drive the game, and turns the outcome into an exit code. Option values and the
 * content folder are checked before the harness is built, so a mistake there costs nothing. The
 * steps after it depend on their order: content is checked before the launch, the offscreen view's
 * factory is set before the launch that uses it, and the result is printed only after progress is
 * saved. Screenshots work by swapping renderers on the Director around single frames.
 */
#include <cstdio>
#include <filesystem>
#include <memory>

#include "CommandLine.h"
#include "Commands.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "autoplay/Autoplayer.h"
#include "data/DataGame.h"
#include "engine/app/Log.h"
#include "engine/app/View.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "save/DBServiceImpl.h"
#include "scenes/MenuScene.h"

namespace dread {
namespace {

constexpr const char* kUsage =
    "usage: dread autoplay [--res DIR] [--lang en|ru] [--seed N] [--save FILE | --ephemeral] [--shots DIR]\n"
    "                      [--size WxH] [--max-steps N] [--quiet]\n"
    "Plays the game headless from New Game to the end-of-game screen as a player who always follows the\n"
    "hint, on a simulated clock, and prints one line per step. Exits 0 when the end is reached; otherwise\n"
    "says where it got stuck and why (\"stuck in room R at scenario action K (type T): ...\").\n"
    "\n"
    "options:\n"
    "  --res DIR        content folder (default: the demo adventure's res/)\n"
    "  --lang CODE      language of the texts (en or ru; default en)\n"
    "  --seed N         seed of the game's random generator (default 1)\n"
    "  --save FILE      play on this save file: a run that stopped continues where it was\n"
    "  --ephemeral      keep progress in memory only (the default)\n"
    "  --shots DIR      save a PNG of the screen after every step (DIR/step-0001.png, ...), drawn with\n"
    "                   OpenGL offscreen; the frames between are not drawn\n"
    "  --size WxH       the screen's size in pixels (default 1480x768): the game lays out for its shape\n"
    "  --max-steps N    give up after N steps (default 400)\n"
    "  --quiet          print only the outcome\n"
    "  --help           this text\n";

// Collects problems from three places: the game data, the word lists and the menu's layout. The
// first list is copied, so appending the others leaves the one held by DataGame alone. The menu
// adds at most one entry, and only when its preload fails. An empty result is what lets the launch
// go ahead.
std::vector<engine::ContentError> contentErrors() {
    std::vector<engine::ContentError> errors = DataGame::Instance().contentErrors();
    const auto& words = Translator::Instance().contentErrors();
    errors.insert(errors.end(), words.begin(), words.end());
    engine::ContentError menu;
    if (!engine::LayoutReader::preload(MenuScene::kLayout, &menu)) errors.push_back(menu);
    return errors;
}

}  // namespace

// Returns 0 for --help or a completed run, 2 for a usage mistake or a folder that is missing or
// cannot be made, and 1 for content errors, a failed launch or a run that stopped early.
int runAutoplay(const std::vector<std::string>& args) {
    CommandLine cl("autoplay", args);
    if (cl.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool quiet = cl.flag("--quiet");
    const bool ephemeral = cl.flag("--ephemeral");
    const std::optional<std::string> resOption = cl.option("--res");
    const std::optional<std::string> lang = cl.option("--lang");
    const std::optional<std::string> seedText = cl.option("--seed");
    const std::optional<std::string> savePath = cl.option("--save");
    const std::optional<std::string> shots = cl.option("--shots");
    const std::optional<std::string> stepsText = cl.option("--max-steps");
    const std::optional<std::string> sizeText = cl.option("--size");
    // Comes after the lookups above because they remove what they recognise; a leftover starting
    // with a dash is then an unknown option. fail() keeps the first message, so "--seed needs a
    // value" is not replaced by this one.
    if (!cl.positionals().empty()) cl.fail("takes no arguments (see dread autoplay --help)");
    if (cl.failed()) return failWith("autoplay", cl.error(), 2);
    // The flag has no other effect: without --save no store is handed to the harness.
    if (ephemeral && savePath) return failWith("autoplay", "--ephemeral and --save exclude each other", 2);
    if (lang && *lang != "en" && *lang != "ru") return failWith("autoplay", "--lang takes en or ru", 2);

    AutoplayOptions options;
    if (stepsText) {
        std::optional<long> n = parseCount(*stepsText);
        // parseCount already refuses -5 and 10x, so the second test is there for 0, which parses
        // but would allow no step.
        if (!n || *n < 1) return failWith("autoplay", "--max-steps takes a whole number from 1", 2);
        options.maxSteps = *n;
    }
    uint32_t seed = 1;
    if (seedText) {
        std::optional<long> n = parseCount(*seedText);
        // The upper bound keeps the cast below exact: 4294967295 fits in 32 bits, while 4294967296
        // would wrap round to 0.
        if (!n || *n > 0xffffffffL) return failWith("autoplay", "--seed takes a whole number", 2);
        seed = static_cast<uint32_t>(*n);
    }
    // Made absolute so that the folder stays the same one whatever the current directory is later,
    // and so that messages show it in full.
    const std::string resDir =
        resOption ? std::filesystem::absolute(*resOption).string() : defaultResourceDir();
    if (!std::filesystem::is_directory(resDir))
        return failWith("autoplay", "content folder " + resDir + " does not exist", 2);

    engine::testing::HarnessOptions harnessOptions;
    harnessOptions.contentDir = resDir;
    harnessOptions.seed = seed;
    harnessOptions.language = lang.value_or("en");
    if (sizeText) {
        std::optional<engine::Size> size = parseSize(*sizeText);
        if (!size) return failWith("autoplay", "--size takes WIDTHxHEIGHT in pixels, such as 960x640", 2);
        harnessOptions.frameSize = *size;
    }
    harnessOptions.quiet = true;  // the game's debug lines would drown the transcript
    std::shared_ptr<engine::SqliteKeyValueStore> store;
    if (savePath) {
        store = std::make_shared<engine::SqliteKeyValueStore>(*savePath);
        // A store that did not open is a warning, not a failure: the run still goes ahead with it.
        if (!store->ok())
            std::fprintf(stderr, "dread autoplay: %s; this run's progress is not saved\n", store->error().c_str());
        harnessOptions.store = store;
    }
    engine::testing::Harness harness(harnessOptions);
    // Has to follow the harness, which was given the content folder, because it asks FileUtils
    // whether the default font can be found.
    ensureDefaultFont();
    // Set for a new save file as well as for one with progress in it.
    if (savePath) {
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
        options.continueSavedGame = true;
    }

    // Checked before the launch, so a broken pack is reported as a list of its problems, one per
    // line, with the count last.
    const std::vector<engine::ContentError> errors = contentErrors();
    if (!errors.empty()) {
        for (const engine::ContentError& e : errors) std::fprintf(stderr, "%s\n", e.toString().c_str());
        return failWith("autoplay", std::to_string(errors.size()) + " content error(s) in " + resDir);
    }

    // With --shots the game's view is an offscreen GL one, but frames go to the null renderer except the
    // ones saved: a run draws a few dozen frames instead of tens of thousands.
    std::shared_ptr<engine::GLView> glView;
    engine::NullRenderer nullRenderer;
    engine::Director& director = engine::Director::instance();
    if (shots) {
        const engine::Size frame = harnessOptions.frameSize;
        // Captures glView by reference to bring the view back out to this function. The size is
        // the one the harness was given, so the pictures have the shape the game is laid out for.
        engine::View::setFactory([&glView, frame](const std::string&, engine::Rect) -> std::shared_ptr<engine::View> {
            glView = engine::GLView::createOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
            return glView;
        });
        std::error_code made;
        // The error code form reports failure without throwing, and a folder that already exists
        // is no error.
        std::filesystem::create_directories(*shots, made);
        if (made) return failWith("autoplay", "cannot make the folder " + *shots + ": " + made.message(), 2);
    }

    GameApplication app(resDir);
    if (!harness.launch(app))
        return failWith("autoplay", shots ? "the game did not start: --shots needs an OpenGL context (see above)"
                                          : "the game did not start (see above)");
    // Waits until the launch is over; from here on frames go to the null renderer until afterStep
    // takes it away for a moment.
    if (glView) director.setRenderer(&nullRenderer);
    harness.step();

    // With --quiet no transcript function is set, and only the summary below is printed.
    if (!quiet) options.transcript = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    int shotFailures = 0;
    if (glView) {
        // Draws the current scene once for real and saves it. The folder name is copied into the
        // function; the rest is captured by reference, which holds because run() returns before
        // these locals end.
        options.afterStep = [&, dir = *shots](int step) {
            char name[32];
            // Step 7 becomes step-0007.png. Numbers above 9999 simply grow wider and still fit the
            // buffer.
            std::snprintf(name, sizeof name, "step-%04d.png", step);
            // Null takes the null renderer away for this one drawScene(), and it must be put back
            // afterwards, or the frames up to the next step would be drawn too.
            director.setRenderer(nullptr);
            director.drawScene();
            // A failed write is counted and the run goes on. The count is reported at the end and
            // does not change the exit code.
            if (!glView->glRenderer().savePng((std::filesystem::path(dir) / name).string())) ++shotFailures;
            director.setRenderer(&nullRenderer);
        };
    }
    Autoplayer player(harness, options);
    const AutoplayResult result = player.run();
    // Saves after a stopped run too, which is what lets the next run on the same file continue
    // from there.
    if (savePath) GameApplication::saveProgress();

    std::printf("%s after %zu steps: %.1f s played in %.2f s (the longest step %.1f ms, frame %.2f ms); rooms:",
                result.completed ? "completed" : "stopped", result.steps.size(), result.simulatedSeconds,
                result.wallSeconds, result.longestStepMs, result.longestFrameMs);
    for (const std::string& room : result.rooms) std::printf(" %s", room.c_str());
    std::printf("\n");
    // Pushes the summary out before anything goes to stderr, so the two keep their order when both
    // streams end up in one file.
    std::fflush(stdout);
    if (shotFailures > 0)
        std::fprintf(stderr, "dread autoplay: %d screenshot(s) could not be written to %s\n", shotFailures,
                     shots->c_str());
    if (!result.completed) return failWith("autoplay", result.failure);
    return 0;
}

}  // namespace dread
