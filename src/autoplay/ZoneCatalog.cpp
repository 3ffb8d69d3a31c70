/*
 * Builds two indexes in the constructor, zones by id and rooms by the tool they hand out, from the
 * rooms file and the location file each room names. Afterwards find and roomsHandingOut answer
 * from these indexes alone. The same error list goes to every file reader, and a room whose file
 * gives no usable root is skipped while the rest are still read.
 */
#include "autoplay/ZoneCatalog.h"


#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "data/XmlContentFile.h"

namespace {
// Notes every tool that an element below `element` hands out: a puzzle's tool to find ("tool_id_for_find"),
// a search's reward ("ho_items"), a found item ("founditems/item") and a puzzle's tools to take
// ("tools/item").
void collectToolSources(const XmlNode* element, const std::string& roomId,
                        std::multimap<std::string, std::string>& sources) {
    const std::string parent(element->name(), element->name_size());
    for (const XmlNode* child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        const std::string name(child->name(), child->name_size());
        // "item" is a common name, so it counts only directly under "founditems" or "tools";
        // "ho_items" counts wherever it stands.
        const bool listsTools = name == "ho_items" || (name == "item" && (parent == "founditems" || parent == "tools"));
        for (const std::string& tool : {attributeOr(child, "tool_id_for_find"), listsTools ? attributeOr(child, "tool_id") : std::string()})
            if (!tool.empty()) sources.emplace(tool, roomId);
        // The child becomes the parent of the next level, which is how an "item" learns what list
        // it is in.
        collectToolSources(child, roomId, sources);
    }
}
}  // namespace

ZoneCatalog::ZoneCatalog(const ContentSource& source) {
    XmlContentFile rooms(source, DataGame::kRoomsFile, errors_);
    const XmlNode* root = rooms.requireRoot("rooms");
    if (!root) return;
    for (const XmlNode* room = firstChildElement(root, "room"); room; room = nextSiblingElement(room, "room")) {
        const std::string roomId = attributeOr(room, "id");
        const std::string path = attributeOr(room, "path");
        if (path.empty()) continue;
        XmlContentFile file(source, path, errors_);
        const XmlNode* location = file.requireRoot("room");
        if (!location) continue;
        // Tools are gathered from the whole location, before the scenario is looked up, so a room
        // without a scenario still counts as a source.
        collectToolSources(location, roomId, toolSources_);
        const XmlNode* scenario = firstChildElement(location, "scenario");
        const XmlNode* zones = scenario ? firstChildElement(scenario, "zoom_zones") : nullptr;
        for (const XmlNode* item = zones ? firstChildElement(zones, "item") : nullptr; item;
             item = nextSiblingElement(item, "item")) {
            ZoneInfo zone{attributeOr(item, "id"), roomId, attributeOr(item, "node_name"),
                          attributeOr(item, "strategy"), {}};
            if (const XmlNode* main = firstChildElement(item, "data_main_strategy"))
                for (const XmlNode* part = firstChildElement(main, "strategy"); part;
                     part = nextSiblingElement(part, "strategy"))
                    zone.partTypes.push_back(attributeOr(part, "type"));
            // An id met again replaces the earlier zone. std::move only casts here, so zone.id is
            // still whole when it serves as the key.
            zones_[zone.id] = std::move(zone);
        }
    }
}

// The pointer leads into zones_, which only the constructor fills, so it holds as long as the
// catalog does.
const ZoneInfo* ZoneCatalog::find(const std::string& zoneId) const {
    auto it = zones_.find(zoneId);
    return it == zones_.end() ? nullptr : &it->second;
}

std::vector<std::string> ZoneCatalog::roomsHandingOut(const std::string& toolId) const {
    std::vector<std::string> rooms;
    auto [from, to] = toolSources_.equal_range(toolId);
    // There is one entry per source: a room that hands the tool out in two places appears twice.
    for (auto it = from; it != to; ++it) rooms.push_back(it->second);
    return rooms;
}
