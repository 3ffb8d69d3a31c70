// The texts the player reads, by key: one word list per language ("data/xmls/lang/ru.xml" on a Russian
// device, "data/xmls/lang/en.xml" on any other), read once when the translator is first used. Keys are
// matched without regard to letter case; a key without a translation is shown exactly as written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

class Translator {
public:
    static constexpr const char* kFolder = "data/xmls/lang/";

    static Translator& Instance();
    Translator();

    // Reads the word list of the device's language again into the same map: entries it does not mention
    // stay.
    void init();
    // Test hook: forgets every entry, then reads the word list of the device's language now.
    void reset();
    void readData();
    // The translation of key, or key itself (with its capitals) when the list has none. The reference may
    // be to key: copy the result when key is a temporary that must outlive the expression.
    const std::string& t(const std::string& key) const;

    // "data/xmls/lang/" + "ru" or "en" + ".xml", by the device's language now.
    static std::string languageFile();
    // Reads the word list `name` of source into words (keys lower-cased; a later entry of the same key
    // wins). Stops at the first content error, which goes to errors; the entries before it are kept.
    static void readWordList(const class ContentSource& source, const std::string& name,
                             std::map<std::string, std::string>& words, std::vector<engine::ContentError>& errors);
    static std::string toLower(const std::string& text);

    // What was wrong with the word list at the last read (empty when it read cleanly).
    const std::vector<engine::ContentError>& contentErrors() const { return errors_; }

private:
    std::map<std::string, std::string> words_;
    std::vector<engine::ContentError> errors_;
};
