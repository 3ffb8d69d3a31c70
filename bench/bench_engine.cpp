// Engine frame cost and store cost. Targets: a frame step of 1,000 nodes with 200 running actions well under
// 0.1 ms (1% of a 60 fps frame), with the game's time held (a pause menu) too; the desktop cursor's question
// (would a tap here press?) over 200 widgets, asked every frame, under 0.05 ms; one SQLite write and one
// read, for the save store's cost per flag.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// 1,000 nodes in a few levels (as a room with its controls is built), 200 of them moving back and forth.
std::shared_ptr<Scene> buildBusyScene() {
    auto scene = Scene::create();
    int made = 0, moving = 0;
    for (int group = 0; group < 20 && made < 1000; ++group) {
        auto layer = LayerColor::create(Color4B{40, 40, 60, 255}, 200, 200);
        layer->setPosition({static_cast<float>(group * 60), 100.f});
        scene->addChild(layer, group % 3);
        ++made;
        for (int i = 0; i < 49 && made < 1000; ++i, ++made) {
            auto n = LayerColor::create(Color4B{200, 100, 50, 200}, 20, 20);
            n->setPosition({static_cast<float>(i * 3), static_cast<float>(i * 2)});
            layer->addChild(n, i % 5);
            if (moving < 200) {
                ++moving;
                n->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {-30, 0}))));
            }
        }
    }
    return scene;
}

void BM_FrameStep_1000Nodes_200Actions(benchmark::State& state) {
    testing::Harness h;
    NullRenderer renderer;
    Director& d = Director::instance();
    d.setRenderer(&renderer);
    d.runWithScene(buildBusyScene());
    d.mainLoop(1.f / 60.f);
    for (auto _ : state) {
        d.mainLoop(1.f / 60.f);
        benchmark::DoNotOptimize(renderer.lastCommandCount());
    }
    state.counters["quads"] = static_cast<double>(renderer.lastCommandCount());
    state.counters["actions"] = static_cast<double>(d.getActionManager().numberOfRunningActions());
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameStep_1000Nodes_200Actions)->Unit(benchmark::kMicrosecond);

// The same frame under a pause menu: every action and schedule is asked whether it lies under the menu.
void BM_FrameStep_1000Nodes_200Actions_Held(benchmark::State& state) {
    testing::Harness h;
    NullRenderer renderer;
    Director& d = Director::instance();
    d.setRenderer(&renderer);
    std::shared_ptr<Scene> scene = buildBusyScene();
    auto menu = Node::create();
    scene->addChild(menu, 100);
    d.runWithScene(scene);
    d.mainLoop(1.f / 60.f);
    d.holdGameTime(menu, false);
    for (auto _ : state) {
        d.mainLoop(1.f / 60.f);
        benchmark::DoNotOptimize(renderer.lastCommandCount());
    }
    d.releaseGameTime();
    d.setRenderer(nullptr);
}
BENCHMARK(BM_FrameStep_1000Nodes_200Actions_Held)->Unit(benchmark::kMicrosecond);

// The busy scene with 200 pressable widgets; asked where none is, so every listener answers.
void BM_WouldPressAt_200Widgets(benchmark::State& state) {
    testing::Harness h;
    std::shared_ptr<Scene> scene = buildBusyScene();
    for (int i = 0; i < 200; ++i) {
        auto w = Widget::create();
        w->setContentSize({20.f, 20.f});
        w->setPosition({static_cast<float>(i % 20) * 50.f, static_cast<float>(i / 20) * 50.f});
        w->setTouchEnabled(true);
        w->addTouchEventListener([](Widget*, Widget::TouchEventType) {});
        scene->addChild(w, i % 4);
    }
    Director& d = Director::instance();
    d.runWithScene(scene);
    d.mainLoop(1.f / 60.f);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.getEventDispatcher().wouldPressAt(scene.get(), {1200.f, 700.f}));
    state.counters["listeners"] = static_cast<double>(d.getEventDispatcher().listenerCount());
}
BENCHMARK(BM_WouldPressAt_200Widgets)->Unit(benchmark::kMicrosecond);

std::string tempDbPath() {
    auto dir = std::filesystem::temp_directory_path() / "dread-bench-kv";
    std::filesystem::create_directories(dir);
    auto path = dir / "bench.db";
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    return path.string();
}

void BM_SqliteRead(benchmark::State& state) {
    SqliteKeyValueStore store(tempDbPath());
    std::vector<std::string> keys;
    for (int k = 0; k < 64; ++k) {
        keys.push_back(std::to_string(k));
        store.setInt(keys.back(), k);
    }
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(keys[static_cast<size_t>(i++ % 64)]));
}
BENCHMARK(BM_SqliteRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
