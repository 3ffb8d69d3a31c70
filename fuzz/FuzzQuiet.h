// Every harness includes this: the readers log what they skip (a step's save key, a missing node), and a
// fuzzer running millions of inputs must print only its own progress and its findings.
#pragma once

#include "engine/app/Log.h"

inline const bool kFuzzLogQuiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
}();
