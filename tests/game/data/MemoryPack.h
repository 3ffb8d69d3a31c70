// A minimal valid content pack in memory, one room "a" at "loc/a.xml"; tests replace single files.
#pragma once

#include <map>
#include <string>

#include "data/ContentCheck.h"

#include "data/DataGame.h"

// A word list translating every text the game's own code shows.
inline std::string wordListOfTheGame() {
    std::string list = "<words>";
    for (const char* key : kKeysOfTheGame)
        list += std::string("<word key=\"") + key + "\" value=\"" + key + "\"/>";
    return list + "</words>";
}

// Also holds a plain one-node layout for each layout the game opens by name, so that the pack passes the
// check when it is written to a folder.
inline std::map<std::string, std::string> minimalPack() {
    std::map<std::string, std::string> files = {
        {DataGame::kRoomsFile, "<rooms>\n  <room id=\"a\" path=\"loc/a.xml\"/>\n</rooms>\n"},
        {"loc/a.xml", "<room path=\"rooms/a\" fon_music=\"\">\n  <ho_items/>\n</room>\n"},
        {DataGame::kToolsFile, "<tools/>"},
        {DataGame::kAnimationsFile, "<animations/>"},
        {DataGame::kMapFile, "<levels/>"},
        {DataGame::kScenarioFile, "<scenario/>"},
        {"data/xmls/lang/en.xml", wordListOfTheGame()},
        {"data/xmls/lang/ru.xml", wordListOfTheGame()},
    };
    for (const std::string& layout : layoutsOfTheGame())
        files[layout + ".layout"] = "<layout><Node name=\"root\" width=\"1480\" height=\"688\"/></layout>";
    return files;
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
