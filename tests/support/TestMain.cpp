// Test entry point: the engine's log is silent in tests unless DREAD_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DREAD_TEST_LOG")) engine::silenceLog();
    return RUN_ALL_TESTS();
}
