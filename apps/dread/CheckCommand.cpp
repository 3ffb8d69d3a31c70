/*
 * Runs the content checker over one folder, prints what it found as text or as a JSON array, and
 * derives the exit code from the number of problems. Under --strict the warning marks are cleared
 * before counting and printing, so the output and the exit code agree. Notes are kept in a list of
 * their own and do not count as problems. In JSON mode stdout carries just the array: the failure
 * line goes to stderr and the success line is left out.
 */
#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Commands.h"
#include "data/ContentCheck.h"
#include "engine/app/Log.h"

namespace dread {
namespace {
constexpr const char* kUsage =
    "usage: dread check [--strict] [--json] [DIR]\n"
    "Reads a content pack (default: the demo adventure's res/) and prints every problem as\n"
    "file:line: message: files that do not parse, missing elements and attributes, and references that do\n"
    "not resolve (rooms, tools, zones, layout nodes, map exits, cutscenes, translation keys, sounds,\n"
    "pictures), pictures and sounds decoded in full, fonts opened and checked for a glyph for every "
    "character\n"
    "of the word lists, shaders compiled (where a GL context can be made). Elements and attributes the game\n"
    "does not know are warnings; what could not be checked here is a note.\n"
    "  --strict  count warnings as problems\n"
    "  --json    print the findings as one JSON array of {file, line, severity, message}; severity is\n"
    "            error, warning or note (notes have no file)\n"
    "Exits 0 when there is no problem.\n";

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Six characters and the closing zero, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

int runCheck(const std::vector<std::string>& args) {
    CommandLine cl("check", args);
    if (cl.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool strict = cl.flag("--strict");
    const bool json = cl.flag("--json");
    // Must come before the failed() test, since this call is what records an unknown option.
    const std::vector<std::string> rest = cl.positionals();
    if (cl.failed()) return failWith("check", cl.error(), 2);
    if (rest.size() > 1) return failWith("check", "takes at most one DIR (see dread check --help)", 2);
    const std::string dir = rest.empty() ? defaultResourceDir() : rest.front();
    if (!std::filesystem::is_directory(dir))
        return failWith("check", "content folder " + dir + " does not exist", 2);

    // Every problem is printed below, once; the readers' own log lines would repeat them.
    engine::LogSink previous = engine::setLogSink({});
    std::vector<std::string> notes;
    std::vector<engine::ContentError> findings = checkContentPack(dir, &notes);
    engine::setLogSink(std::move(previous));
    size_t problems = 0;
    for (engine::ContentError& e : findings) {
        // Changes the finding itself, so it is also printed as an error. With 2 errors and 3
        // warnings the count is 2, or 5 under --strict.
        if (strict) e.warning = false;
        if (!e.warning) ++problems;
    }
    if (json) {
        // Notes (what could not be checked here) come last, with no file.
        std::printf("[");
        // One loop runs over both lists so the commas come out right across the seam: with 3
        // findings and 2 notes, indexes 3 and 4 read notes 0 and 1.
        for (size_t i = 0; i < findings.size() + notes.size(); ++i) {
            const bool note = i >= findings.size();
            const engine::ContentError e =
                note ? engine::ContentError{"", 0, notes[i - findings.size()]} : findings[i];
            std::printf("%s\n  {\"file\": %s, \"line\": %d, \"severity\": \"%s\", \"message\": %s}",
                        i ? "," : "", jsonString(e.file).c_str(), e.line,
                        note        ? "note"
                        : e.warning ? "warning"
                                    : "error",
                        jsonString(e.message).c_str());
        }
        // With nothing to report the result is "[]" on one line; otherwise the bracket closes on a
        // line of its own.
        std::printf("%s]\n", findings.empty() && notes.empty() ? "" : "\n");
    } else {
        for (const engine::ContentError& e : findings) std::printf("%s\n", e.toString().c_str());
        // What could not be checked here is said apart: it is not a problem of the content.
        for (const std::string& note : notes) std::printf("%s: note: %s\n", dir.c_str(), note.c_str());
    }
    // Applies to both output forms, so a script reading the JSON can also rely on exit code 1.
    if (problems > 0) return failWith("check", std::to_string(problems) + " problem(s) in " + dir);
    if (!json) {
        if (findings.empty()) {
            std::printf("%s: no problems found\n", dir.c_str());
        } else {
            // No problem was counted, so what is left in findings is warnings and its size is
            // their number.
            std::printf("%s: no problems found, %zu warning(s)\n", dir.c_str(), findings.size());
        }
    }
    return 0;
}

}  // namespace dread
