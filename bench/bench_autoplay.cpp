// One whole autoplay of the demo, New Game to the end-of-game screen, on the null renderer: what `dread
// autoplay` and the autoplay tests cost. Reports the simulated seconds played per wall second and the
// longest single step (a step is one move: a tap with the time it lets pass, a drag, a wait for the hint) and
// the longest single frame of game logic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/GameApplication.h"
#include "autoplay/Autoplayer.h"
#include "engine/testing/Harness.h"

namespace {

void BM_AutoplayTheDemo(benchmark::State& state) {
    const std::string res = std::string(DREAD_SOURCE_DIR) + "/res";
    double simulated = 0.0;
    double wall = 0.0;
    double longest = 0.0;
    double longestFrame = 0.0;
    size_t steps = 0;
    bool completed = true;
    for (auto _ : state) {
        engine::testing::HarnessOptions options;
        options.contentDir = res;
        options.quiet = true;
        engine::testing::Harness harness(options);
        GameApplication app(res);
        harness.launch(app);
        harness.step();
        Autoplayer player(harness);
        const AutoplayResult result = player.run();
        completed = completed && result.completed;
        simulated += result.simulatedSeconds;
        wall += result.wallSeconds;
        longest = std::max(longest, result.longestStepMs);
        longestFrame = std::max(longestFrame, result.longestFrameMs);
        steps = result.steps.size();
    }
    if (!completed) state.SkipWithError("the autoplay did not reach the end");
    state.counters["simulated_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["longest_step_ms"] = longest;
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayTheDemo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
