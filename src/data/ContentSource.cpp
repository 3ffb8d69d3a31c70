#include "data/ContentSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "engine/assets/FileUtils.h"

namespace {

// True when the name is absolute or climbs above the folder it starts in.
bool leavesFolder(const std::string& name) {
    return name.empty() || name.front() == '/' || engine::relativePathLeavesItsFolder(name);
}

constexpr const char* kMissing = "file is missing";

// What is wrong with the file system entry at path as a content file, or empty when it is a regular file
// of an acceptable size.
std::string problemOfEntry(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "is a directory, not a file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (static_cast<unsigned long long>(info.st_size) > ContentSource::kMaxFileBytes) {
        return "is " + std::to_string(static_cast<unsigned long long>(info.st_size)) +
               " bytes, more than the limit of " + std::to_string(ContentSource::kMaxFileBytes) + " bytes";
    }
    return {};
}

bool isInside(const std::string& real, const std::string& realFolder) {
    return real.size() > realFolder.size() && real.compare(0, realFolder.size(), realFolder) == 0 &&
           real[realFolder.size()] == '/';
}

// The folder part of path: all before its last '/' ("/" for a file at the root).
std::string_view folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    std::string_view folder = path.substr(0, slash);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder.empty() ? std::string_view("/") : folder;
}

// True when the real location of the folder that holds path lies inside realFolder (a real path) or is it.
// The real folders on the way are remembered: a pack has few folders and many files.
bool folderStaysInside(const std::string& path, const std::string& realFolder) {
    thread_local std::map<std::string, std::string, std::less<>> realFolders;
    if (realFolders.size() > 4096) realFolders.clear();
    const std::string_view parent = folderOf(path);
    auto known = realFolders.find(parent);
    if (known == realFolders.end()) {
        std::error_code ec;
        std::filesystem::path real = std::filesystem::canonical(std::string(parent), ec);
        known = realFolders.emplace(std::string(parent), ec ? std::string() : real.string()).first;
    }
    const std::string& real = known->second;
    return !real.empty() && (real == realFolder || isInside(real, realFolder));
}

// True when the real location of path (every symbolic link followed) lies inside folder, which is itself
// a real path. Only a file that is itself a symbolic link costs a full resolution.
bool staysInside(const std::string& path, const struct stat& entry, const std::string& realFolder) {
    if (S_ISLNK(entry.st_mode)) {
        std::error_code ec;
        std::filesystem::path real = std::filesystem::canonical(path, ec);
        return !ec && isInside(real.string(), realFolder);
    }
    return folderStaysInside(path, realFolder);
}

// Reads the rest of a content file from the open descriptor fd, which it closes: checked on the descriptor
// (fstat), so that the file cannot turn into something else between the look and the read.
std::optional<std::string> readOpenFile(int fd, std::string& problem) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        problem = "cannot be read";
        return std::nullopt;
    }
    problem = problemOfEntry(info);
    if (!problem.empty()) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);  // a file that shrank while it was read gives what it held
    return bytes;
}

constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// Reads the whole regular file at path with one open and one fstat.
std::optional<std::string> readRegularFile(const std::string& path, std::string& problem) {
    int fd = ::open(path.c_str(), kOpenFlags);
    if (fd < 0) {
        struct stat info {};
        problem = ::stat(path.c_str(), &info) == 0 ? problemOfEntry(info) : kMissing;
        if (problem.empty()) problem = "cannot be read";
        return std::nullopt;
    }
    return readOpenFile(fd, problem);
}

}  // namespace

ContentSource::ContentSource(Kind kind, std::string folder,
                             std::shared_ptr<const std::map<std::string, std::string>> files)
    : kind_(kind), folder_(std::move(folder)), files_(std::move(files)) {}

ContentSource ContentSource::fromSearchPaths() {
    return ContentSource(Kind::SearchPaths, {}, nullptr);
}

ContentSource ContentSource::fromFolder(const std::string& dir) {
    // Real and absolute, so that FileUtils takes a joined path as it is, and so that a file's real location
    // can be compared with it.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(dir.empty() ? "." : dir, ec);
    if (ec) real = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal();
    std::string folder = ec ? dir : real.string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return ContentSource(Kind::Folder, std::move(folder), nullptr);
}

ContentSource ContentSource::fromMemory(std::map<std::string, std::string> files) {
    return ContentSource(Kind::Memory, {},
                         std::make_shared<const std::map<std::string, std::string>>(std::move(files)));
}

std::string ContentSource::pathInFolder(const std::string& name) const {
    if (leavesFolder(name)) return {};
    if (folder_.empty()) return name;
    std::string path;
    path.reserve(folder_.size() + 1 + name.size());
    path += folder_;
    if (path.back() != '/') path += '/';
    return path += name;
}

std::string ContentSource::fullPath(const std::string& name, std::string& problem) const {
    problem.clear();
    std::string path;
    if (kind_ == Kind::SearchPaths) {
        if (!name.empty()) path = engine::FileUtils::instance().fullPathForFilename(name);
    } else {
        path = pathInFolder(name);
        if (!path.empty()) {
            struct stat info {};
            struct stat target {};
            if (::lstat(path.c_str(), &info) != 0 || ::stat(path.c_str(), &target) != 0) {
                path.clear();  // nothing there, or a symbolic link that leads nowhere
            } else if (!staysInside(path, info, folder_)) {
                // Only a symbolic link on the way can lead out: the name itself stays inside.
                problem = "leads out of the content folder (through a symbolic link)";
                return {};
            }
        }
    }
    if (path.empty()) problem = kMissing;
    return path;
}

std::optional<std::string> ContentSource::read(const std::string& name, std::string* problem) const {
    std::string why;
    std::optional<std::string> bytes;
    if (kind_ == Kind::Memory) {
        auto it = files_->find(name);
        if (it == files_->end()) {
            why = kMissing;
        } else if (it->second.size() > kMaxFileBytes) {
            why = "is " + std::to_string(it->second.size()) + " bytes, more than the limit of " +
                  std::to_string(kMaxFileBytes) + " bytes";
        } else {
            bytes = it->second;
        }
    } else if (kind_ == Kind::Folder && !leavesFolder(name)) {
        // Nearly every file of a pack is a plain file in a plain folder: open it without following a
        // symbolic link at its end, and only the folder it lies in needs to be looked at, from memory. Any
        // other case takes the long way round, whose checks word every problem.
        const std::string path = pathInFolder(name);
        int fd = ::open(path.c_str(), kOpenFlags | O_NOFOLLOW);
        if (fd >= 0 && !folderStaysInside(path, folder_)) {
            ::close(fd);
            why = "leads out of the content folder (through a symbolic link)";
        } else if (fd >= 0) {
            bytes = readOpenFile(fd, why);
        } else {
            std::string full = fullPath(name, why);
            if (!full.empty()) bytes = readRegularFile(full, why);
        }
    } else {
        std::string path = fullPath(name, why);
        if (!path.empty()) bytes = readRegularFile(path, why);
    }
    if (problem) *problem = bytes ? std::string() : why;
    return bytes;
}

bool ContentSource::exists(const std::string& name) const {
    return problemWith(name).empty();
}

std::string ContentSource::problemWith(const std::string& name) const {
    if (kind_ == Kind::Memory) return files_->count(name) ? std::string() : std::string(kMissing);
    std::string problem;
    std::string path = fullPath(name, problem);
    if (path.empty()) return problem;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return kMissing;
    return problemOfEntry(info);
}
