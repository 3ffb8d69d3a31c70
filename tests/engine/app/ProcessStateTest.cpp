// The process-state store: one object per type built on first use, destroyed in the reverse order of the
// builds, and a reset() after which every accessor builds anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ProcessState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct Store {
    static Store& Instance() { return engine::ProcessState::get<Store>([] { return new Store(); }); }
    Store() { journal().push_back("+store"); }
    ~Store() { journal().push_back("-store"); }
    int value = 0;
};

// Asks for the store while it is built and writes into it when destroyed, as the game's singletons that
// save at exit do.
struct Saver {
    static Saver& Instance() { return engine::ProcessState::get<Saver>([] { return new Saver(); }); }
    Saver() {
        Store::Instance();
        journal().push_back("+saver");
    }
    ~Saver() {
        Store::Instance().value = 7;
        journal().push_back("-saver");
    }
};

// Asks in its destructor for an object it never asked for before: that one is built late and must be gone
// after the same reset.
struct LateAsker {
    static LateAsker& Instance() { return engine::ProcessState::get<LateAsker>([] { return new LateAsker(); }); }
    ~LateAsker() { Saver::Instance(); }
};

class ProcessStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::reset();
        journal().clear();
    }
};

TEST_F(ProcessStateTest, BuildsOnFirstUseAndDestroysInReverseOrderOfTheBuilds) {
    EXPECT_EQ(engine::ProcessState::size(), 0u);
    EXPECT_FALSE(engine::ProcessState::has<Store>());
    Saver::Instance();
    Saver::Instance();
    EXPECT_EQ(journal(), (std::vector<std::string>{"+store", "+saver"}));
    EXPECT_EQ(engine::ProcessState::size(), 2u);
    engine::ProcessState::reset();
    EXPECT_EQ(journal(), (std::vector<std::string>{"+store", "+saver", "-saver", "-store"}))
        << "the saver writes into a store that is still alive";
    EXPECT_EQ(engine::ProcessState::size(), 0u);
}

TEST_F(ProcessStateTest, ResetGivesAFreshObjectWithNothingOfTheOldOne) {
    Store::Instance().value = 3;
    engine::ProcessState::reset();
    EXPECT_EQ(Store::Instance().value, 0);
    engine::FileUtils::instance().addSearchPath("/nowhere");
    engine::Director::instance();
    EXPECT_TRUE(engine::Director::exists());
    engine::ProcessState::reset();
    EXPECT_FALSE(engine::Director::exists());
    EXPECT_TRUE(engine::FileUtils::instance().searchPaths().empty());
}

TEST_F(ProcessStateTest, AnObjectFirstAskedForDuringAResetIsDestroyedByTheSameReset) {
    LateAsker::Instance();
    engine::ProcessState::reset();
    EXPECT_EQ(journal(), (std::vector<std::string>{"+store", "+saver", "-saver", "-store"}));
    EXPECT_EQ(engine::ProcessState::size(), 0u);
}

}  // namespace
