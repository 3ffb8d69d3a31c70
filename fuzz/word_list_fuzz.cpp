// The word list reader of the translator.
#include "FuzzQuiet.h"
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Translator.h"
#include "data/ContentSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = "data/xmls/lang/en.xml";
    ContentSource source = ContentSource::fromMemory({{name, std::string(reinterpret_cast<const char*>(data), size)}});
    std::map<std::string, std::string> words;
    std::vector<engine::ContentError> errors;
    Translator::readWordList(source, name, words, errors);
    size_t failures = 0;  // warnings (unknown names) aside, a word list stops at its first problem
    for (const engine::ContentError& e : errors) {
        if (e.file != name || e.message.empty()) std::abort();
        if (!e.warning) ++failures;
    }
    if (failures > 1) std::abort();
    for (const auto& [key, value] : words)
        if (key != Translator::toLower(key)) std::abort();
    return 0;
}
