#include "engine/app/Random.h"

namespace engine {

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

int randomInt(int lo, int hi) {
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(randomEngine());
}

}  // namespace engine
