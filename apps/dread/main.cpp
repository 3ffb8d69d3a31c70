// dread: the desktop build of the game. Subcommands: play (the default), render, check, autoplay.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"

namespace {
constexpr const char* kUsage =
    "usage: dread [COMMAND] [options]\n"
    "\n"
    "commands:\n"
    "  play      play the game in a window (the default)\n"
    "  render    draw one layout to a PNG\n"
    "  check     check a content pack and print every problem\n"
    "  autoplay  play the game headless from New Game to the end, following the hints\n"
    "\n"
    "`dread COMMAND --help` tells more about each.\n";
}  // namespace

int main(int argc, char** argv) {
    // Skips the program's own name, so the first entry is a command or an option.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looks at the first argument only: `dread render --help` falls through and is answered by
    // runRender.
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h" || args.front() == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string command = "play";
    // A first argument with a leading dash is left in place and goes to play as its option.
    // Otherwise the command word is removed: `render menu/MainScene --out a.png` passes three
    // arguments on to runRender.
    if (!args.empty() && args.front().rfind("-", 0) != 0) {
        command = args.front();
        args.erase(args.begin());
    }
    if (command == "play") return dread::runPlay(args);
    if (command == "render") return dread::runRender(args);
    if (command == "check") return dread::runCheck(args);
    if (command == "autoplay") return dread::runAutoplay(args);
    return dread::failWith(command, "unknown command (see dread --help)", 2);
}
