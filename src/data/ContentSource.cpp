#include "data/ContentSource.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/assets/FileUtils.h"

namespace {

// True when the name is absolute or climbs above the folder it starts in.
bool leavesFolder(const std::string& name) {
    return name.empty() || name.front() == '/' || engine::relativePathLeavesItsFolder(name);
}

}  // namespace

ContentSource::ContentSource(Kind kind, std::string folder,
                             std::shared_ptr<const std::map<std::string, std::string>> files)
    : kind_(kind), folder_(std::move(folder)), files_(std::move(files)) {}

ContentSource ContentSource::fromSearchPaths() {
    return ContentSource(Kind::SearchPaths, {}, nullptr);
}

ContentSource ContentSource::fromFolder(const std::string& dir) {
    // Absolute, so that FileUtils takes the joined path as it is rather than under its search paths.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
    return ContentSource(Kind::Folder, ec ? dir : absolute.lexically_normal().string(), nullptr);
}

ContentSource ContentSource::fromMemory(std::map<std::string, std::string> files) {
    return ContentSource(Kind::Memory, {},
                         std::make_shared<const std::map<std::string, std::string>>(std::move(files)));
}

std::string ContentSource::pathInFolder(const std::string& name) const {
    if (leavesFolder(name)) return {};
    return (std::filesystem::path(folder_) / name).string();
}

std::optional<std::string> ContentSource::read(const std::string& name) const {
    bool found = false;
    std::string bytes;
    switch (kind_) {
        case Kind::SearchPaths:
            if (name.empty()) return std::nullopt;
            bytes = engine::FileUtils::instance().readText(name, &found);
            break;
        case Kind::Folder: {
            std::string path = pathInFolder(name);
            if (path.empty()) return std::nullopt;
            bytes = engine::FileUtils::instance().readText(path, &found);
            break;
        }
        case Kind::Memory: {
            auto it = files_->find(name);
            if (it == files_->end()) return std::nullopt;
            return it->second;
        }
    }
    if (!found) return std::nullopt;
    return bytes;
}

bool ContentSource::exists(const std::string& name) const {
    switch (kind_) {
        case Kind::SearchPaths:
            return !name.empty() && engine::FileUtils::instance().isFileExist(name);
        case Kind::Folder: {
            std::string path = pathInFolder(name);
            return !path.empty() && engine::FileUtils::instance().isFileExist(path);
        }
        case Kind::Memory:
            return files_->count(name) != 0;
    }
    return false;
}
