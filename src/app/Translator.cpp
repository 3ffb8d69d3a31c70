/*
 * Loads one word list into a map with lower-cased keys and answers lookups from it. Loading and
 * lookup both go through toLower, which is what makes letter case irrelevant. The language is
 * asked for at each read, so a changed device language shows only after init() or reset().
 */
#include "app/Translator.h"

#include <cctype>

#include "data/ContentSource.h"
#include "data/XmlContentFile.h"
#include "engine/app/Device.h"
#include "engine/app/ProcessState.h"

Translator& Translator::Instance() {
    return engine::ProcessState::get<Translator>([] { return new Translator(); });
}

Translator::Translator() {
    readData();
}

void Translator::init() {
    readData();
}

void Translator::reset() {
    words_.clear();
    readData();
}

std::string Translator::languageFile() {
    const bool russian = engine::Device::getCurrentLanguage() == engine::LanguageType::Russian;
    return std::string(kFolder) + (russian ? "ru" : "en") + ".xml";
}

std::string Translator::toLower(const std::string& text) {
    std::string lower = text;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void Translator::readData() {
    // Only the errors are cleared; the words stay, so a new list is laid over the old one unless
    // reset() emptied the map first.
    errors_.clear();
    readWordList(ContentSource::fromSearchPaths(), languageFile(), words_, errors_);
}

void Translator::readWordList(const ContentSource& source, const std::string& name,
                              std::map<std::string, std::string>& words, std::vector<engine::ContentError>& errors) {
    XmlContentFile file(source, name, errors);
    const XmlNode* list = file.requireRoot("words");
    if (!list) return;
    static constexpr XmlElementRule kWordListFormat[] = {{"", "words", ""}, {"words", "word", "key value"}};
    file.warnUnknown(list, {kWordListFormat});
    for (const XmlNode* word = firstChildElement(list, "word"); word; word = nextSiblingElement(word)) {
        std::string key, value;
        if (!file.requireAttribute(word, "key", key) || !file.requireAttribute(word, "value", value)) return;
        // "Start" and "START" end up as one entry, holding the later value.
        words[toLower(key)] = std::move(value);
    }
}

// With only "start" listed, t("START") gives its translation, while t("Exit") gives back "Exit"
// itself.
const std::string& Translator::t(const std::string& key) const {
    auto it = words_.find(toLower(key));
    return it == words_.end() ? key : it->second;
}
