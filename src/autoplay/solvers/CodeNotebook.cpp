/*
 * Answers two kinds of question for the code solvers: what the content says about a zone, and
 * which codes were noted so far. The first call of zone() after a start or forget() reads every
 * location file into zones_; later calls only look up. Codes come in through note() alone and
 * never from the files, so codeFor stays empty for a key until a solver has noted it.
 */
#include "autoplay/solvers/CodeNotebook.h"

#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "data/XmlContentFile.h"

namespace {

// Every element of the parameter element's subtree, the element itself first.
template <class F>
void forEachElement(const XmlNode* element, F&& fn) {
    fn(element);
    for (const XmlNode* child = firstChildElement(element); child; child = nextSiblingElement(child))
        forEachElement(child, fn);
}

std::string nameOf(const XmlNode* element) {
    return std::string(element->name(), element->name_size());
}

void readZone(const XmlNode* item, CodeNotebook::Zone& zone) {
    const XmlNode* parameters = firstChildElement(item, "data_main_strategy");
    if (!parameters) return;
    // The keypad's own "key" is taken first; the attribute looked for in the walk below fills
    // codeKey only while it is still empty.
    if (attributeOr(item, "strategy") == "input_by_buttons") zone.codeKey = attributeOr(parameters, "key");
    // The walk takes a parent before its children and in file order, so with several candidates
    // for the code key the first one wins.
    forEachElement(parameters, [&](const XmlNode* element) {
        if (hasAttribute(element, "key_in_db"))
            zone.reveals.push_back({attributeOr(element, "key_in_db"), attributeOr(element, "path_to_text"),
                                    attributeOr(element, "node_action")});
        if (zone.codeKey.empty() && hasAttribute(element, "text_like_generated_text_key"))
            zone.codeKey = attributeOr(element, "text_like_generated_text_key");
        if (nameOf(element) != "blocked_strategy") return;
        const std::string type = attributeOr(element, "type");
        if (type != "composit_on_one_window") {
            zone.innerTypes.push_back(type);
            return;
        }
        // A composite is replaced by the types of its parts, so innerTypes gets those instead of
        // the composite's own name.
        const XmlNode* desc = firstChildElement(element, "desc");
        for (const XmlNode* part = firstChildElement(desc, "strategy"); part; part = nextSiblingElement(part, "strategy"))
            zone.innerTypes.push_back(attributeOr(part, "type"));
    });
}

}  // namespace

// Clearing zones_ destroys the records, so a reference obtained from zone() must not be kept
// across this call.
void CodeNotebook::forget() {
    read_ = false;
    zones_.clear();
    codes_.clear();
}

const CodeNotebook::Zone& CodeNotebook::zone(const std::string& zoneId) {
    if (!read_) read();
    // One shared empty record lets an unknown id return a reference that outlives the call,
    // without adding an entry to zones_.
    static const Zone none;
    auto it = zones_.find(zoneId);
    return it == zones_.end() ? none : it->second;
}

std::optional<std::string> CodeNotebook::codeFor(const std::string& key) const {
    auto it = codes_.find(key);
    if (it == codes_.end()) return std::nullopt;
    return it->second;
}

void CodeNotebook::read() {
    // Set before reading, so content that fails to load is not read again at each question, only
    // after the next forget().
    read_ = true;
    std::vector<engine::ContentError> errors;  // broken content is the checker's to report
    const ContentSource source = ContentSource::fromSearchPaths();
    XmlContentFile rooms(source, DataGame::kRoomsFile, errors);
    const XmlNode* root = rooms.requireRoot("rooms");
    for (const XmlNode* room = firstChildElement(root, "room"); room; room = nextSiblingElement(room, "room")) {
        const std::string path = attributeOr(room, "path");
        if (path.empty()) continue;
        XmlContentFile file(source, path, errors);
        const XmlNode* location = file.requireRoot("room");
        const XmlNode* scenario = location ? firstChildElement(location, "scenario") : nullptr;
        const XmlNode* zones = scenario ? firstChildElement(scenario, "zoom_zones") : nullptr;
        // The record is created even if the zone has no parameters. Items that share an id add to
        // the same record.
        for (const XmlNode* item = firstChildElement(zones, "item"); item; item = nextSiblingElement(item, "item"))
            readZone(item, zones_[attributeOr(item, "id")]);
    }
}
