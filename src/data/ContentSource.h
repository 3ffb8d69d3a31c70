// Where the content readers find their files: the engine's asset search paths (the game: "res"), one
// content folder (the checker, tests), or files held in memory (fuzzers, tests). Names are asset names
// such as "data/xmls/rooms.xml", the same whichever source stands behind them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class ContentSource {
public:
    // Reads through engine::FileUtils and its search paths as they are when a file is read.
    static ContentSource fromSearchPaths();
    // Reads dir/name. A name that is absolute or whose ".." segments would leave the folder counts as
    // missing; a name whose real location (symbolic links followed) is outside the folder is refused.
    static ContentSource fromFolder(const std::string& dir);
    // Serves exactly these files, by asset name.
    static ContentSource fromMemory(std::map<std::string, std::string> files);

    // No content file the game reads comes near this; a larger one is refused unread.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    // The whole file, byte for byte; nullopt when it cannot be read, and then *problem (when given) says
    // why in words for a content error: "file is missing", "is a directory, not a file", "is not a regular
    // file", "leads out of the content folder", or that it is larger than kMaxFileBytes.
    std::optional<std::string> read(const std::string& name, std::string* problem = nullptr) const;
    // True for a regular file that read() would give (its size aside).
    bool exists(const std::string& name) const;
    // Empty when name is a regular file inside the content; otherwise what read() would say.
    std::string problemWith(const std::string& name) const;

    // The content folder of a fromFolder source (absolute), or empty.
    const std::string& folder() const { return folder_; }
    bool isInMemory() const { return kind_ == Kind::Memory; }

private:
    enum class Kind { SearchPaths, Folder, Memory };
    ContentSource(Kind kind, std::string folder,
                  std::shared_ptr<const std::map<std::string, std::string>> files);
    std::string pathInFolder(const std::string& name) const;
    // The full path of name for the file system kinds (empty when the name may not be looked up), or the
    // problem when the path is refused.
    std::string fullPath(const std::string& name, std::string& problem) const;

    Kind kind_;
    std::string folder_;
    std::shared_ptr<const std::map<std::string, std::string>> files_;
};
