// A minimal valid content pack in memory, one room "a" at "loc/a.xml"; tests replace single files.
#pragma once

#include <map>
#include <string>

#include "data/DataGame.h"

inline std::map<std::string, std::string> minimalPack() {
    return {
        {DataGame::kRoomsFile, "<rooms>\n  <room id=\"a\" path=\"loc/a.xml\"/>\n</rooms>\n"},
        {"loc/a.xml", "<room path=\"rooms/a\" fon_music=\"\">\n  <ho_items/>\n</room>\n"},
        {DataGame::kToolsFile, "<tools/>"},
        {DataGame::kAnimationsFile, "<animations/>"},
        {DataGame::kMapFile, "<levels/>"},
        {DataGame::kScenarioFile, "<scenario/>"},
    };
}

inline DataGame readPack(std::map<std::string, std::string> files) {
    return DataGame(ContentSource::fromMemory(std::move(files)));
}

// The pack with one file replaced.
inline DataGame readPackWith(const std::string& name, const std::string& content) {
    std::map<std::string, std::string> files = minimalPack();
    files[name] = content;
    return readPack(std::move(files));
}
