// A seeded random player plays the demo from the title screen, with invariants checked after every event;
// a broken invariant or a crash fails the seed and names the events that led to it.
//
// Odd seeds start on the title screen; even seeds first let the autoplayer play a seeded number of steps of
// the demo, so that random play also starts deep in the game (the second level, the boss, late puzzles).
//
// The suite runs a few seeds of a few thousand events. tools/random_player.sh runs many more through
// DREAD_RANDOM_SEEDS (how many seeds) and DREAD_RANDOM_EVENTS (events per seed).
#include <gtest/gtest.h>

#include <cstdio>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "autoplay/Autoplayer.h"
#include "data/DataGame.h"
#include "game/random/RandomPlayer.h"

namespace {

using namespace random_play;

void playSeed(uint32_t seed, int events) {
    engine::testing::HarnessOptions o;
    o.contentDir = kDemo;
    o.seed = seed;
    // Every seed on another screen shape: 3:2, 4:3, a wide phone.
    const engine::Size frames[] = {{960, 640}, {1024, 768}, {1920, 1080}};
    o.frameSize = frames[seed % 3];
    engine::testing::Harness h(o);
    GameApplication app(kDemo);
    ASSERT_TRUE(h.launch(app));
    h.step();
    // The whole demo takes about 160 autoplay steps.
    long autoplaySteps = 0;
    if (seed % 2 == 0) {
        std::mt19937 pick(seed);
        AutoplayOptions options;
        options.maxSteps = std::uniform_int_distribution<long>(1, 170)(pick);
        const AutoplayResult start = Autoplayer(h, options).run();
        autoplaySteps = static_cast<long>(start.steps.size());
    }
    RandomPlayer player(seed, h);
    Invariants invariants(h);
    std::vector<std::string> recent;
    std::set<std::string> rooms;
    for (int i = 0; i < events; ++i) {
        recent.push_back(player.act());
        if (const GameScene* scene = h.findOfType<GameScene>()) rooms.insert(scene->getLocationData().id);
        if (recent.size() > 8) recent.erase(recent.begin());
        const std::string broken = invariants.check(player);
        if (!broken.empty()) {
            std::string last;
            for (const auto& e : recent) last += "\n  " + e;
            FAIL() << "seed " << seed << ", event " << i << ": " << broken << "; the last events:" << last
                   << "\n"
                   << h.dumpTree(14);
        }
    }
    // How far the seed got, so that a change that keeps random play out of the rooms shows.
    std::string visited;
    for (const auto& room : rooms) visited += " " + room;
    size_t found = 0;
    for (const auto& tool : DataGame::Instance().getAllTools())
        found += ServiceProvider::getInstance().getToolService()->wasFound(tool->getID()) ? 1 : 0;
    std::printf("seed %u: %ld autoplay steps, then %d events, rooms visited:%s; %zu tools found\n", seed,
                autoplaySteps, events, visited.c_str(), found);
}

TEST(RandomPlayer, ManySeedsKeepEveryInvariant) {
    const int seeds = fromEnvironment("DREAD_RANDOM_SEEDS", 4);
    const int events = fromEnvironment("DREAD_RANDOM_EVENTS", 2000);
    const int first = fromEnvironment("DREAD_RANDOM_FIRST_SEED", 1);
    for (int seed = first; seed < first + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playSeed(static_cast<uint32_t>(seed), events);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
