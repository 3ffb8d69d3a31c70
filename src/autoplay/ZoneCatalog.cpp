#include "autoplay/ZoneCatalog.h"


#include "data/ContentSource.h"
#include "data/DataGame.h"
#include "data/XmlContentFile.h"

namespace {
// Every element below root whose name is one of those that hand out a tool, with the attribute naming it.
void collectToolSources(const XmlNode* element, const std::string& roomId,
                        std::multimap<std::string, std::string>& sources) {
    for (const XmlNode* child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        const std::string name(child->name(), child->name_size());
        for (const char* attribute : {"tool_id_for_find", "tool_id"}) {
            const bool handsOut = std::string(attribute) == "tool_id_for_find" ||
                                  name == "ho_items" || (name == "item" && std::string(element->name()) == "founditems") ||
                                  (name == "item" && std::string(element->name()) == "tools");
            if (handsOut && hasAttribute(child, attribute)) {
                const std::string tool = attributeOr(child, attribute);
                if (!tool.empty()) sources.emplace(tool, roomId);
            }
        }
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
            zones_[zone.id] = std::move(zone);
        }
    }
}

const ZoneInfo* ZoneCatalog::find(const std::string& zoneId) const {
    auto it = zones_.find(zoneId);
    return it == zones_.end() ? nullptr : &it->second;
}

std::vector<std::string> ZoneCatalog::roomsHandingOut(const std::string& toolId) const {
    std::vector<std::string> rooms;
    auto [from, to] = toolSources_.equal_range(toolId);
    for (auto it = from; it != to; ++it) rooms.push_back(it->second);
    return rooms;
}
