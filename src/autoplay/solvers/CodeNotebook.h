// What a player keeps in mind for the code puzzles. From the location files, read as an author reads them:
// which close-ups reveal a code (the save key the content stores it under, the text that shows it, the
// node that reveals it), which keypad or lock asks for which code, and what a keypad unblocks. From the
// screen: the codes the player has read there, by that key. A player who has not seen a code cannot type
// it: the notebook never looks into the game's state or its save store.
//
// One notebook serves the code solvers of one autoplay run: forget() at the start of a run drops the codes
// read and the content, which is read again (through the asset search paths) at the next question.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class CodeNotebook {
public:
    struct Reveal {
        std::string key;         // the save key the content names for the code
        std::string textPath;    // the text in the close-up that shows it
        std::string actionPath;  // the node that reveals it
    };
    struct Zone {
        std::vector<Reveal> reveals;         // the zone's own and those of the strategies it holds
        std::string codeKey;                 // the code its keypad or lock asks for; empty for none
        std::vector<std::string> innerTypes;  // what its keypad unblocks, composites opened into their parts
    };

    void forget();

    // What the content says about the zone (an empty record for a zone it does not know).
    const Zone& zone(const std::string& zoneId);
    void note(const std::string& key, const std::string& code) { codes_[key] = code; }
    std::optional<std::string> codeFor(const std::string& key) const;

private:
    void read();

    bool read_ = false;
    std::map<std::string, Zone> zones_;
    std::map<std::string, std::string> codes_;
};
