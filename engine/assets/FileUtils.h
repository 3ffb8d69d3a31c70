// Asset file access through an ordered list of search paths. A relative asset name ("menu/MainScene.layout")
// is looked up under each search path in order; an absolute path is used as it is. A relative name may not
// climb out of its search path: one whose ".." segments would leave it is refused (not found, and logged).
// With no search path set, names are looked up in the root directory itself.
// Single-threaded: used from the game thread.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// True when a relative name's ".." segments climb above the folder it starts in ("../x", "a/../../x");
// "a/../b" stays inside. Asset names must never leave their search path.
bool relativePathLeavesItsFolder(const std::string& name);

class FileUtils {
public:
    static FileUtils& instance();

    // Search paths are tried in the order they were added. A relative search path is taken relative to
    // the root directory (the current directory unless setRootDirectory was called).
    void addSearchPath(const std::string& path);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void setRootDirectory(std::string root);

    // Full path of the first existing regular file, or empty when no search path holds it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file content, byte for byte; a missing or unreadable file gives empty data (and found = false).
    std::string readText(const std::string& name, bool* found = nullptr) const;

    // Pixel size of an image (PNG, JPEG, BMP) read from its header, cached by full path;
    // nullopt when the file is missing or is not an image we know; a known format with a broken header is
    // logged.
    std::optional<Size> imageSize(const std::string& name) const;

    void clearCaches();

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    // Sizes never change while the game runs; a failed parse is remembered too.
    mutable std::unordered_map<std::string, std::optional<Size>> imageSizes_;
};

}  // namespace engine
