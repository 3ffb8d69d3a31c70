/*
 * Both functions share one generator, seeded from random_device when built; a ProcessState reset
 * discards it and any seed set earlier.
 */
#include "engine/app/Random.h"

#include "engine/app/ProcessState.h"

namespace engine {

namespace {
struct SharedRandom {
    std::mt19937 engine{std::random_device{}()};
};
}  // namespace

std::mt19937& randomEngine() {
    return ProcessState::get<SharedRandom>([] { return new SharedRandom(); }).engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

int randomInt(int lo, int hi) {
    // Requires lo <= hi.
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(randomEngine());
}

}  // namespace engine
