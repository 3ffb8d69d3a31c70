#include "save/DBService.h"

#include <random>

#include "app/Helper.h"
#include "engine/app/ProcessState.h"
#include "engine/app/Random.h"

namespace {
// The in-memory store forgets nothing: clearing moves every later read onto fresh stored keys instead.
constexpr int kPrefixDrawMax = 10000;
constexpr const char* kPrefixSeparator = "_1";

struct Following {
    DBFollower* follower = nullptr;
};

// Null when nobody follows; never builds the slot just to find it empty.
DBFollower* follower() {
    return engine::ProcessState::has<Following>() ? engine::ProcessState::get<Following>().follower : nullptr;
}
}  // namespace

void DBService::setFollower(DBFollower* follower) {
    engine::ProcessState::get<Following>().follower = follower;
}

void DBService::setBooleanByKey(const std::string& key, bool value) const {
    writeBool(key, value);
    if (DBFollower* f = follower()) f->written(*this, key);
}

void DBService::setIntByKey(const std::string& key, int32_t value) const {
    writeInt(key, value);
    if (DBFollower* f = follower()) f->written(*this, key);
}

void DBService::setStringByKey(const std::string& key, const std::string& value) const {
    writeString(key, value);
    if (DBFollower* f = follower()) f->written(*this, key);
}

void DBService::clear() {
    clearValues();
    if (DBFollower* f = follower()) f->cleared(*this);
}

void DBService::clearValues() {
    std::uniform_int_distribution<int> draw(0, kPrefixDrawMax);
    prefix += kPrefixSeparator + Helper::getStringFromType<int>(draw(engine::randomEngine()));
}
