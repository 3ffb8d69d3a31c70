// What the location files say about each zoom zone, read the way a content author reads them: the zone's
// id, the node that opens it, its strategy type name and, for a composite zone, the type names of its
// parts. The autoplayer uses it to pick the solver of an open close-up. Read once through a ContentSource.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

class ContentSource;

struct ZoneInfo {
    std::string id;
    std::string roomId;
    std::string nodeName;
    std::string typeName;                // "strategy" of the zone
    std::vector<std::string> partTypes;  // the "type" of each part of a composite zone, in file order
};

class ZoneCatalog {
public:
    explicit ZoneCatalog(const ContentSource& source);

    // The zone with that id, or null.
    const ZoneInfo* find(const std::string& zoneId) const;
    // The rooms whose content hands out the tool: a found item, a search's reward, a puzzle's tool to
    // take. Empty when nothing hands it out.
    std::vector<std::string> roomsHandingOut(const std::string& toolId) const;
    const std::vector<engine::ContentError>& errors() const { return errors_; }

private:
    std::map<std::string, ZoneInfo> zones_;
    std::multimap<std::string, std::string> toolSources_;  // tool id -> room id
    std::vector<engine::ContentError> errors_;
};
