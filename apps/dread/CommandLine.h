// The small command-line toolkit of dread's subcommands: options as "--name VALUE" or "--name=VALUE",
// flags, positionals, and the few values they parse (sizes, counts, folders).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dread {

class CommandLine {
public:
    CommandLine(std::string command, std::vector<std::string> args);

    const std::string& command() const { return command_; }
    // Removes the flag wherever it stands; true when it was there.
    bool flag(const std::string& name);
    // Removes the option and its value; nullopt when absent. A missing value is an error().
    std::optional<std::string> option(const std::string& name);
    // What is left once every known option was taken: positionals, or an unknown option (an error).
    std::vector<std::string> positionals();

    // The first problem met ("" when none), worded for the one-line failure message.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }
    void fail(const std::string& message);

private:
    std::string command_;
    std::vector<std::string> args_;
    std::string error_;
};

// "960x640" -> {960, 640}; nullopt unless both are whole numbers from 1 to 16384.
std::optional<engine::Size> parseSize(const std::string& text);
// A whole number >= 0.
std::optional<long> parseCount(const std::string& text);

// The demo content folder: ./res when the current directory holds one, else the repository's res next to
// the sources, else res two levels above the executable (a build folder inside the repository). An
// absolute path; "res" when none is found.
std::string defaultResourceDir();
// Makes the default font resolvable when the content folder has none (a test pack): the demo's font, or the
// system's DejaVu Sans.
void ensureDefaultFont();

// "dread <command>: <message>" on stderr.
int failWith(const std::string& command, const std::string& message, int code = 1);

}  // namespace dread
