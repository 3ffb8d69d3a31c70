#include "engine/app/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
// Process configuration, not game state: it stays through ProcessState::reset() and is never destroyed, so
// a destructor that runs at exit may still log.
LogSink& sink() {
    static LogSink* s = new LogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return *s;
}
}  // namespace

void log(const char* format, ...) {
    LogSink& s = sink();
    if (!s) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    s(buffer);
}

LogSink setLogSink(LogSink next) {
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void silenceLog() { sink() = nullptr; }

}  // namespace engine
