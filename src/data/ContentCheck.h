// The content checker behind "dread check": reads a content pack through the game's own readers, then runs
// the cross-reference passes over what the files refer to. Each pass is one function over the pack; a new
// check is one more row of contentCheckPasses().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/ContentReferences.h"
#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "engine/assets/ContentError.h"

struct ContentPack {
    const ContentSource& source;
    const DataGame& data;
    const ContentReferences& references;
    // What the check could not do here and says once (no GL context to compile shaders in; files that only
    // the game's code names and this pack does not carry): neither errors nor warnings.
    std::vector<std::string>& notes;
};

// The keys the game's own code shows, whatever the content says: every word list must translate them.
inline constexpr const char* kKeysOfTheGame[] = {
    "Continue", "New Game", "Continue!", "Menu", "YOU_LOOSE_TEXT", "END_GAME_TEXT", "Estimate!", "TEXT_UP",
    "TEXT_BOTTOM", "Ok", "Your Award!", "skip", "Loading...", "NO THAT IS NOT APPROPRIATE",
    "SCENARIO_HINT_ON_START", "Hint", "SAVE_DAMAGED_KEPT_ASIDE", "SAVE_READ_ONLY", "SAVE_DISK_FULL",
    "SAVE_CANNOT_WRITE", "Paused", "Resume", "Settings", "Main menu", "Music", "Effects", "Fullscreen",
    "Language", "On", "Off", "Done", "Yes", "No", "NEW_GAME_QUESTION", "NOTHING_HAPPENS_HERE",
    "STORE_PAGE_CANNOT_OPEN"};

// The layouts the game's own code opens by name, whatever the content says: the menu, the room's root and
// HUD, the award window, the loading screen, the end screen and the two windows of the hint offer. The
// game cannot start without them.
const std::vector<std::string>& layoutsOfTheGame();

// The sounds, fonts and shader programs (the vertex and the fragment file) that the game's own code names.
// A pack that lacks one is noted, not faulted: the game falls back to the default font and the default
// program, and a missing sound is silence; a test pack need not carry them. What is there is checked in full.
const std::vector<std::string>& soundsOfTheGame();
std::vector<std::string> fontsOfTheGame();  // the default font as the engine has it now
const std::vector<std::pair<std::string, std::string>>& shadersOfTheGame();

using ContentCheckPass = void (*)(const ContentPack& pack, std::vector<engine::ContentError>& errors);

// The passes, in the order they run, each with a short name.
const std::vector<std::pair<const char*, ContentCheckPass>>& contentCheckPasses();

// Every content error and warning of the pack in folder dir: first the readers' (file by file), then each
// pass's. notes, when given, receives what the check could not do.
std::vector<engine::ContentError> checkContentPack(const std::string& dir,
                                                   std::vector<std::string>* notes = nullptr);
std::vector<engine::ContentError> checkContentPack(const ContentSource& source,
                                                   std::vector<std::string>* notes = nullptr);
