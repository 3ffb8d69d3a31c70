// Test entry point: the engine's log is silent in tests unless DREAD_TEST_LOG is set, and the harness
// reports a failed tap or drag as a failure of the test that made it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Log.h"
#include "engine/testing/Harness.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DREAD_TEST_LOG")) engine::silenceLog();
    engine::testing::Harness::setFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
    return RUN_ALL_TESTS();
}
