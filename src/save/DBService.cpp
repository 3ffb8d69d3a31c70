#include "save/DBService.h"

#include <random>

#include "app/Helper.h"
#include "engine/app/Random.h"

namespace {
// The in-memory store forgets nothing: clearing moves every later read onto fresh stored keys instead.
constexpr int kPrefixDrawMax = 10000;
constexpr const char* kPrefixSeparator = "_1";
}  // namespace

void DBService::clear() {
    std::uniform_int_distribution<int> draw(0, kPrefixDrawMax);
    prefix += kPrefixSeparator + Helper::getStringFromType<int>(draw(engine::randomEngine()));
}
