// The cost of entering the demo's busiest search room (the one with the most hidden objects: the location
// scene built, the search laid out with its hit buttons and its panel filled) and of one frame of that
// search, with the room pinched in and panned so that the whole search is moving.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/GLRenderer.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"
#include "location/GameSession.h"
#include "location/LocationDesc.h"
#include "navigation/UserServiceSingleton.h"

namespace {

std::string busiestSearch() {
    std::string best;
    size_t most = 0;
    for (const LocationData& room : DataGame::Instance().getAllLocationData()) {
        if (room.hiddenObjects.size() > most) {
            best = room.id;
            most = room.hiddenObjects.size();
        }
    }
    return best;
}

struct DemoGame {
    engine::testing::Harness harness;
    GameApplication app;
    std::string room;

    DemoGame() : harness(options()), app(std::string(DREAD_SOURCE_DIR) + "/res") {
        harness.launch(app);
        room = busiestSearch();
        UserServiceSingleton::Instance().setCurrentLocationID(room);
    }
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.frameSize = engine::Size{960.f, 640.f};
        return o;
    }
    // Into the room, its search running, pinched in and dragged, as a player looks about.
    void enterAndLookAbout() {
        engine::Director::instance().replaceScene(GameScene::createScene());
        harness.advance(0.5f);
        harness.pinch({740.f, 400.f}, 120.f, 320.f);
        harness.dragFromTo({700.f, 400.f}, {900.f, 300.f});
        harness.advance(0.5f);
    }
};

void BM_EnterBusiestSearchRoom(benchmark::State& state) {
    DemoGame game;
    { auto warm = GameScene::createScene(); }  // the first visit reads and caches the layouts
    for (auto _ : state) {
        std::shared_ptr<engine::Scene> scene = GameScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
    state.SetLabel(game.room);
}
BENCHMARK(BM_EnterBusiestSearchRoom)->Unit(benchmark::kMicrosecond);

void BM_FrameOfSearch(benchmark::State& state) {
    DemoGame game;
    engine::Director& d = engine::Director::instance();
    engine::NullRenderer renderer;
    d.setRenderer(&renderer);
    game.enterAndLookAbout();
    for (auto _ : state) d.mainLoop(1.f / 60.f);
    state.counters["quads"] = static_cast<double>(renderer.lastCommandCount());
    state.SetLabel(game.room);
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameOfSearch)->Unit(benchmark::kMicrosecond);

// The same frame drawn offscreen through OpenGL (Mesa's software rasteriser on a headless machine).
void BM_FrameOfSearchDrawnWithGL(benchmark::State& state) {
    auto gl = engine::GLRenderer::createOffscreen(960, 640);
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    DemoGame game;
    engine::Director& d = engine::Director::instance();
    d.setRenderer(gl.get());
    game.enterAndLookAbout();
    for (auto _ : state) d.mainLoop(1.f / 60.f);
    state.SetLabel(game.room);
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameOfSearchDrawnWithGL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
