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
    // Reads dir/name through engine::FileUtils. A name that is absolute or whose ".." segments would leave
    // the folder counts as missing.
    static ContentSource fromFolder(const std::string& dir);
    // Serves exactly these files, by asset name.
    static ContentSource fromMemory(std::map<std::string, std::string> files);

    // The whole file, byte for byte; nullopt when it does not exist.
    std::optional<std::string> read(const std::string& name) const;
    bool exists(const std::string& name) const;

    // The content folder of a fromFolder source (absolute), or empty.
    const std::string& folder() const { return folder_; }
    bool isInMemory() const { return kind_ == Kind::Memory; }

private:
    enum class Kind { SearchPaths, Folder, Memory };
    ContentSource(Kind kind, std::string folder,
                  std::shared_ptr<const std::map<std::string, std::string>> files);
    std::string pathInFolder(const std::string& name) const;

    Kind kind_;
    std::string folder_;
    std::shared_ptr<const std::map<std::string, std::string>> files_;
};
