/*
 * Turns asset names into full paths and reads text or image sizes through them. Both readers go
 * through fullPathForFilename, so the search order and the refusal of climbing names apply to them
 * alike. Only image sizes are cached; paths are looked up and text is read afresh at each call.
 */
#include "engine/assets/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/assets/internal/ImageHeader.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

bool relativePathLeavesItsFolder(const std::string& name) {
    int depth = 0;
    size_t start = 0;
    // The <= admits one last empty segment after a trailing slash; it leaves the depth unchanged.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view segment(name.data() + start, end - start);
        if (segment == "..") {
            // Tested at each step, not at the end: "a/../../x/y" goes 1, 0, -1 and is refused,
            // though its final depth would be 1.
            if (--depth < 0) return true;
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

FileUtils& FileUtils::instance() {
    return ProcessState::get<FileUtils>([] { return new FileUtils(); });
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
}
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}
void FileUtils::setRootDirectory(std::string root) {
    root_ = std::move(root);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names skip the search paths and the climbing check below.
    if (fs::path(name).is_absolute()) return isRegularFile(name) ? name : std::string();
    if (relativePathLeavesItsFolder(name)) {
        log("asset name '%s' leaves its search path; refused", name.c_str());
        return {};
    }
    std::error_code ec;
    fs::path root = root_.empty() ? fs::current_path(ec) : fs::path(root_);
    auto lookIn = [&](const fs::path& folder) {
        // Normalising works on the text alone and does not resolve symbolic links.
        fs::path candidate = (folder / name).lexically_normal();
        return isRegularFile(candidate) ? candidate.string() : std::string();
    };
    if (searchPaths_.empty()) return lookIn(root);
    for (const auto& searchPath : searchPaths_) {
        fs::path folder(searchPath);
        // The first hit wins, so a file in an earlier search path hides one of the same name in a
        // later path.
        std::string found = lookIn(folder.is_absolute() ? folder : root / folder);
        if (!found.empty()) return found;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::readText(const std::string& name, bool* found) const {
    if (found) *found = false;
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the size; -1 marks a failed open. An empty
    // file has size 0 and still counts as found, which only the found flag can tell from a missing
    // one.
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string data(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    if (size < 0 || !in.read(data.data(), size)) {
        log("cannot read '%s'", path.c_str());
        return {};
    }
    if (found) *found = true;
    return data;
}

std::optional<Size> FileUtils::imageSize(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    // Keyed by full path, so changing the search paths cannot return another file's size. A file
    // replaced on disk keeps its old size until clearCaches.
    auto cached = imageSizes_.find(path);
    if (cached != imageSizes_.end()) return cached->second;
    std::ifstream in(path, std::ios::binary);
    internal::ImageHeader header = internal::readImageHeader(in);
    if (!header.problem.empty()) log("image '%s': %s", path.c_str(), header.problem.c_str());
    // Stored even without a size, so a broken header is parsed and logged once, not at each call.
    imageSizes_.emplace(path, header.size);
    return header.size;
}

void FileUtils::clearCaches() {
    imageSizes_.clear();
}

}  // namespace engine
