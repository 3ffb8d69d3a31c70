// The one random generator of the process: a 32-bit Mersenne twister, seedable so runs are repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
// Uniform integer in [lo, hi], both ends included.
int randomInt(int lo, int hi);

}  // namespace engine
