// printf-style debug log. Lines go to stderr unless the sink is silenced (tests) or replaced.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go; an empty function silences the log. Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);
void silenceLog();

}  // namespace engine
