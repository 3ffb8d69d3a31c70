#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Commands.h"
#include "data/ContentCheck.h"
#include "engine/app/Log.h"

namespace dread {
namespace {
constexpr const char* kUsage =
    "usage: dread check [DIR]\n"
    "Reads a content pack (default: the demo adventure's res/) and prints every problem as\n"
    "file:line: message: files that do not parse, missing elements and attributes, and references that do\n"
    "not resolve (rooms, tools, zones, layout nodes, map exits, cutscenes, translation keys).\n"
    "Exits 0 when there is none.\n";
}

int runCheck(const std::vector<std::string>& args) {
    CommandLine cl("check", args);
    if (cl.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::vector<std::string> rest = cl.positionals();
    if (cl.failed()) return failWith("check", cl.error(), 2);
    if (rest.size() > 1) return failWith("check", "takes at most one DIR (see dread check --help)", 2);
    const std::string dir = rest.empty() ? defaultResourceDir() : rest.front();
    if (!std::filesystem::is_directory(dir))
        return failWith("check", "content folder " + dir + " does not exist", 2);

    // Every problem is printed below, once; the readers' own log lines would repeat them.
    engine::LogSink previous = engine::setLogSink({});
    const std::vector<engine::ContentError> errors = checkContentPack(dir);
    engine::setLogSink(std::move(previous));
    for (const engine::ContentError& e : errors) std::printf("%s\n", e.toString().c_str());
    if (!errors.empty()) return failWith("check", std::to_string(errors.size()) + " problem(s) in " + dir);
    std::printf("%s: no problems found\n", dir.c_str());
    return 0;
}

}  // namespace dread
