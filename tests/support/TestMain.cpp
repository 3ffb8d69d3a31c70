// Test entry point: the engine's log is silent in tests unless DREAD_TEST_LOG is set, the harness reports a
// failed tap or drag as a failure of the test that made it, and every test ends with a fresh game so that
// nothing it left in a singleton is seen by the next one (a harness starts one too).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/testing/Harness.h"

namespace {
class FreshGameAfterEachTest : public ::testing::EmptyTestEventListener {
    // Runs once the fixture is destroyed.
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ProcessState::reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DREAD_TEST_LOG")) engine::silenceLog();
    engine::testing::Harness::setFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameAfterEachTest);
    return RUN_ALL_TESTS();
}
