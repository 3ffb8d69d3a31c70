// Shared by the content reader fuzzers: a minimal valid pack in memory in which one file is replaced by the
// fuzzer's bytes, read through the game's own DataGame. Besides not crashing, each run checks that the
// broken file gave at most one content error, and that every error names its file. A fuzzed room index may
// name any file as a location file (another file of the pack too): an error of that file, as read for
// that room, is the index's fault and allowed, one per room the index lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzQuiet.h"
#include "data/DataGame.h"

inline constexpr const char* kFuzzLocationFile = "loc/a.xml";

inline DataGame readFuzzedPack(const std::string& fuzzedFile, const uint8_t* data, size_t size) {
    std::map<std::string, std::string> files = {
        {DataGame::kRoomsFile, "<rooms><room id=\"a\" path=\"loc/a.xml\"/><room id=\"b\" path=\"loc/a.xml\"/></rooms>"},
        {kFuzzLocationFile, "<room path=\"rooms/a\" fon_music=\"\"><ho_items/></room>"},
        {DataGame::kToolsFile, "<tools/>"},
        {DataGame::kAnimationsFile, "<animations/>"},
        {DataGame::kMapFile, "<levels/>"},
        {DataGame::kScenarioFile, "<scenario/>"},
    };
    files[fuzzedFile] = std::string(reinterpret_cast<const char*>(data), size);
    DataGame game(ContentSource::fromMemory(files));

    const bool fuzzingTheIndex = fuzzedFile == DataGame::kRoomsFile;
    std::map<std::string, int> errorsPerFile;
    size_t errorsOfNamedFiles = 0;
    for (const engine::ContentError& error : game.contentErrors()) {
        if (error.file.empty() || error.line < 0 || error.warning) std::abort();
        // A room index may name location files the pack does not hold, or other files of the pack.
        if (!files.count(error.file)) {
            if (error.message.rfind("file is missing", 0) != 0) std::abort();
            continue;
        }
        if (fuzzingTheIndex && error.file != fuzzedFile) {
            ++errorsOfNamedFiles;
            continue;
        }
        ++errorsPerFile[error.file];
    }
    if (errorsOfNamedFiles > game.getAllLocationData().size() + 1) std::abort();
    // Only the fuzzed file may be broken; the location file is read once per room that names it.
    const int allowed = fuzzedFile == kFuzzLocationFile ? 2 : 1;
    for (const auto& [file, count] : errorsPerFile) {
        if (count > (file == fuzzedFile ? allowed : 0)) std::abort();
    }
    return game;
}
