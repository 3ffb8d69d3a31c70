// dread's subcommands. Each takes its own arguments (after the subcommand's name), prints its own --help,
// and returns the process exit code: 0 on success, non-zero after a one-line reason on stderr.
#pragma once

#include <string>
#include <vector>

namespace dread {

int runPlay(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);
int runAutoplay(const std::vector<std::string>& args);

}  // namespace dread
