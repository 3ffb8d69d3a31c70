/*
 * Checks that a log call formats its printf-style arguments into one string and hands it to the
 * installed sink.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"

TEST(Log, SinkReceivesFormattedLine) {
    std::string got;
    auto previous = engine::setLogSink([&](const std::string& line) { got = line; });
    engine::log("depid is  %s (%d)", "door", 3);
    // The sink refers to a local variable, so it must be replaced before the test returns.
    engine::setLogSink(previous);
    EXPECT_EQ(got, "depid is  door (3)");
}
