// Resident memory of the game drawn for real: the GL renderer offscreen (Mesa's software rasteriser here)
// draws every frame, as a window would.
//
// BM_AutoplayResidentMemory plays the demo from New Game to the end-of-game screen and samples the
// process's resident set after every move: the peak while the first room is shown, and what is left in
// the last one. Flat means the last is within 10% of the first room's peak.
//
// BM_VisitEveryRoomTwice opens every room of the demo in turn, twice over, drawing four seconds of frames
// in each: the resident set after the second round against the first, and the last room against the first. Images past the renderer's budget are
// released, so the second round must cost (almost) nothing more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "autoplay/Autoplayer.h"
#include "data/DataGame.h"
#include "engine/app/View.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct DrawnGame {
    engine::testing::Harness harness;
    GameApplication app;
    std::shared_ptr<engine::GLView> view;
    bool started = false;

    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.contentDir = std::string(DREAD_SOURCE_DIR) + "/res";
        o.frameSize = {960.f, 640.f};
        o.quiet = true;
        return o;
    }
    DrawnGame() : harness(options()), app(std::string(DREAD_SOURCE_DIR) + "/res") {
        const engine::Size frame = options().frameSize;
        engine::View::setFactory([this, frame](const std::string&, engine::Rect) -> std::shared_ptr<engine::View> {
            view = engine::GLView::createOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
            return view;
        });
        started = harness.launch(app) && view;
        if (started) harness.step();
    }
};

std::string currentRoom() {
    return ServiceProvider::getInstance().getUserService()->getCurrentLocationID();
}

void BM_AutoplayResidentMemory(benchmark::State& state) {
    double firstRoomPeak = 0.0, last = 0.0, peak = 0.0;
    bool completed = true;
    for (auto _ : state) {
        DrawnGame game;
        if (!game.started) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        std::string firstRoom;
        bool inFirstRoom = true;
        AutoplayOptions options;
        options.afterStep = [&](int) {
            const double now = residentMegabytes();
            const bool inRoom = game.harness.findOfType<GameScene>() != nullptr;
            if (inRoom && firstRoom.empty()) firstRoom = currentRoom();
            if (!firstRoom.empty() && currentRoom() != firstRoom) inFirstRoom = false;
            if (inRoom && inFirstRoom) firstRoomPeak = std::max(firstRoomPeak, now);
            peak = std::max(peak, now);
            last = now;
        };
        Autoplayer player(game.harness, options);
        completed = completed && player.run().completed;
    }
    if (!completed) state.SkipWithError("the autoplay did not reach the end");
    state.counters["first_room_peak_MB"] = firstRoomPeak;
    state.counters["last_MB"] = last;
    state.counters["peak_MB"] = peak;
    state.counters["last_over_first_peak"] = firstRoomPeak > 0 ? last / firstRoomPeak : 0.0;
}
BENCHMARK(BM_AutoplayResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

// Longer than the renderer keeps a picture no frame draws (3 s), as a player stays in a room.
constexpr float kSecondsPerRoom = 4.f;

void BM_VisitEveryRoomTwice(benchmark::State& state) {
    double afterOnce = 0.0, afterTwice = 0.0, firstRoom = 0.0, peak = 0.0;
    for (auto _ : state) {
        DrawnGame game;
        if (!game.started) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        auto visitAll = [&] {
            for (const LocationData& room : DataGame::Instance().getAllLocationData()) {
                ServiceProvider::getInstance().getUserService()->setCurrentLocationID(room.id);
                engine::Director::instance().replaceScene(GameScene::createScene());
                game.harness.advance(kSecondsPerRoom);
                const double now = residentMegabytes();
                if (firstRoom == 0.0) firstRoom = now;
                peak = std::max(peak, now);
            }
            return residentMegabytes();
        };
        afterOnce = visitAll();
        afterTwice = visitAll();
    }
    state.counters["after_once_MB"] = afterOnce;
    state.counters["after_twice_MB"] = afterTwice;
    state.counters["twice_over_once"] = afterOnce > 0 ? afterTwice / afterOnce : 0.0;
    state.counters["first_room_MB"] = firstRoom;
    state.counters["peak_MB"] = peak;
    state.counters["last_over_first_room"] = firstRoom > 0 ? afterTwice / firstRoom : 0.0;
}
BENCHMARK(BM_VisitEveryRoomTwice)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
