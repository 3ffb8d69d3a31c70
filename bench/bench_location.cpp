// The cost of entering a room (building the location scene from its record: layouts, HUD, session,
// inventory, zones and their windows prepared) and of one frame of play in it, on the demo's largest room.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "navigation/UserServiceSingleton.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/GLRenderer.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"

namespace {

// The room with the most items (found items and zoom zones, each prepared with its window): the most to build.
std::string largestRoom() {
    std::string best;
    size_t most = 0;
    for (const LocationData& room : DataGame::Instance().getAllLocationData()) {
        const size_t size = room.items.size();
        if (best.empty() || size > most) {
            best = room.id;
            most = size;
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
        room = largestRoom();
        UserServiceSingleton::Instance().setCurrentLocationID(room);
    }
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.frameSize = engine::Size{960.f, 640.f};
        return o;
    }
};

void BM_EnterLargestRoom(benchmark::State& state) {
    DemoGame game;
    // The first build reads and caches the room's layouts, as the first visit of a run does.
    { auto warm = GameScene::createScene(); }
    for (auto _ : state) {
        std::shared_ptr<engine::Scene> scene = GameScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
    state.SetLabel(game.room);
}
BENCHMARK(BM_EnterLargestRoom)->Unit(benchmark::kMicrosecond);

void BM_FrameInLargestRoom(benchmark::State& state) {
    DemoGame game;
    engine::Director& d = engine::Director::instance();
    engine::NullRenderer renderer;
    d.setRenderer(&renderer);
    d.replaceScene(GameScene::createScene());
    game.harness.advance(2.f);
    for (auto _ : state) d.mainLoop(1.f / 60.f);
    state.counters["quads"] = static_cast<double>(renderer.lastCommandCount());
    state.SetLabel(game.room);
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameInLargestRoom)->Unit(benchmark::kMicrosecond);

// The same frame drawn for real, offscreen through OpenGL (Mesa's software rasteriser on a headless
// machine, so this measures the CPU doing the GPU's work too).
void BM_FrameInLargestRoomDrawnWithGL(benchmark::State& state) {
    auto gl = engine::GLRenderer::createOffscreen(960, 640);
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    DemoGame game;
    engine::Director& d = engine::Director::instance();
    d.setRenderer(gl.get());
    d.replaceScene(GameScene::createScene());
    game.harness.advance(2.f);
    for (auto _ : state) d.mainLoop(1.f / 60.f);
    state.SetLabel(game.room);
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameInLargestRoomDrawnWithGL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
