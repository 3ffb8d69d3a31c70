/*
 * Takes arguments apart by removal: a lookup erases what it matched, and the remainder is read as
 * positionals or reported as unknown options. Commands must therefore ask for their flags and
 * options first, for positionals next, and test for an error last, because problems are recorded
 * and do not stop the parsing. The free functions read numbers and sizes, locate the content
 * folder and a usable font, and print the failure line.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/render/Font.h"

namespace dread {
namespace fs = std::filesystem;

namespace {
constexpr long kMaxPixels = 16384;
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Follows the link Linux keeps to the running program. An empty path means it could not be read.
fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}
}  // namespace

CommandLine::CommandLine(std::string command, std::vector<std::string> args)
    : command_(std::move(command)), args_(std::move(args)) {}

// Later problems are dropped, so the user sees the one that came first.
void CommandLine::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
}

// Erases repeats as well; a second copy left behind would be reported as an unknown option.
bool CommandLine::flag(const std::string& name) {
    bool found = false;
    for (auto it = args_.begin(); it != args_.end();) {
        if (*it == name) {
            found = true;
            it = args_.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

// When the option is repeated the last value wins: "--seed 1 --seed=5" gives 5. The argument after
// the name is taken as its value even when it starts with a dash.
std::optional<std::string> CommandLine::option(const std::string& name) {
    std::optional<std::string> value;
    for (size_t i = 0; i < args_.size();) {
        const std::string& a = args_[i];
        if (a == name) {
            if (i + 1 >= args_.size()) {
                fail(name + " needs a value");
                args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            value = args_[i + 1];
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i),
                        args_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (a.rfind(name + "=", 0) == 0) {
            // Copied out before the erase, because a refers to the element being removed.
            value = a.substr(name.size() + 1);
            args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Advances only when nothing was erased; after an erase the next argument already sits
            // at index i.
            ++i;
        }
    }
    return value;
}

std::vector<std::string> CommandLine::positionals() {
    std::vector<std::string> rest;
    for (const std::string& a : args_) {
        // A lone "-" counts as a positional, while "-5" is treated as an option.
        if (a.size() > 1 && a[0] == '-')
            fail("unknown option " + a + " (see dread " + command_ + " --help)");
        else
            rest.push_back(a);
    }
    return rest;
}

// The whole text must be the number: empty text, a leading space or plus sign, a tail as in
// "12abc", and a value too large for long all give nullopt.
std::optional<long> parseCount(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Splits at the first x, so "960x640x2" leaves "640x2" for the height, which parseCount refuses.
std::optional<engine::Size> parseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<long> w = parseCount(text.substr(0, x));
    const std::optional<long> h = parseCount(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxPixels || *h > kMaxPixels) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

std::string defaultResourceDir() {
    std::error_code ec;
    const fs::path candidates[] = {
        fs::current_path(ec) / "res",
        fs::path(DREAD_SOURCE_DIR) / "res",
        executableDir() / ".." / ".." / "res",
    };
    // The first folder that exists wins. Canonical form removes the ".." steps of the last
    // candidate.
    for (const fs::path& p : candidates)
        if (!p.empty() && isDir(p)) return fs::weakly_canonical(p, ec).string();
    return "res";
}

// Call it once the content folder is on the search path, or a font the pack does provide is not
// seen. When neither fallback exists the default font stays as it was.
void ensureDefaultFont() {
    engine::FontService& fonts = engine::FontService::instance();
    if (engine::FileUtils::instance().isFileExist(fonts.defaultFont())) return;
    const fs::path demoFont = fs::path(defaultResourceDir()) / fonts.defaultFont();
    std::error_code ec;
    if (fs::is_regular_file(demoFont, ec))
        fonts.setDefaultFont(demoFont.string());
    else if (fs::is_regular_file(kSystemFont, ec))
        fonts.setDefaultFont(kSystemFont);
}

// Hands the code back so that a command can print and leave in one return statement.
int failWith(const std::string& command, const std::string& message, int code) {
    std::fprintf(stderr, "dread %s: %s\n", command.c_str(), message.c_str());
    return code;
}

}  // namespace dread
