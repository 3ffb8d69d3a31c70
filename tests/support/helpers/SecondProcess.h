// Runs a DISABLED_ phase of the running test program as a second process, the way the tests that quit and
// start the game again do: the phase plays, quits, and the next phase starts on what it left behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/store/SqliteKeyValueStore.h"

namespace test_support {

struct PhaseResult {
    int status = -1;     // what std::system returned: 0 when the phase passed
    std::string output;  // everything the phase printed
};

// `environment` is prepended to the command line ("env NAME='value' "); `filter` names the phase
// ("Suite.DISABLED_Name"); the output goes to `logFile` and is returned. A phase that hangs is stopped after
// five minutes.
inline PhaseResult runPhase(const std::string& environment, const std::string& filter,
                            const std::string& logFile) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    PhaseResult result;
    result.status = std::system(("timeout 300 " + environment + "'" + self +
                                 "' --gtest_also_run_disabled_tests --gtest_filter=" + filter + " > '" +
                                 logFile + "' 2>&1")
                                    .c_str());
    std::stringstream text;
    text << std::ifstream(logFile).rdbuf();
    result.output = text.str();
    return result;
}

// Inside a phase: the persistent save whose file the variable names (null when it is not set, outside a
// phase).
inline std::shared_ptr<engine::KeyValueStore> phaseSave(const char* variable) {
    const char* file = std::getenv(variable);
    return file ? std::make_shared<engine::SqliteKeyValueStore>(file) : nullptr;
}

}  // namespace test_support
