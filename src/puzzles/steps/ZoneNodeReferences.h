// Lets `dread check` verify the node paths that a puzzle's parameter element names: a node of the zone's
// close-up (the layout named by the zone's "path") or a node of the room (the layout named by the location
// file's root "path"). Only while a location file is being read for the checker; otherwise nothing.
#pragma once

#include <string>

#include <rapidxml/rapidxml.hpp>

class ZoneNodeReferences {
public:
    static void noteWindowNode(const rapidxml::xml_node<>* element, const std::string& path);
    static void noteRoomNode(const rapidxml::xml_node<>* element, const std::string& path);
};
