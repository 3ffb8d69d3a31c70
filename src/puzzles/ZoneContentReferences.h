// What a zone's parameters name in layouts, noted for the content checker while a location file is read
// (nothing happens when the checker is not listening). A zone's window is the layout named by the zone's
// "path"; its room is the layout named by the location file's root element. Both are found from the zone
// element the reader made current (CurrentXmlContentFile::around()), so they also hold inside the parts
// of a composite window and inside a strategy nested in another.
#pragma once

#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

// at: the element that names the path (its line is reported).
void noteWindowNode(const rapidxml::xml_node<>* at, const std::string& path);
void noteRoomNode(const rapidxml::xml_node<>* at, const std::string& path);
void noteRoomNodes(const rapidxml::xml_node<>* at, const std::vector<std::string>& paths);

// Codes that one puzzle stores and another asks the player to enter, for the checker's pairing of them.
// minChars..maxChars: how many characters the stored code can have (a writer), or how many the player can
// enter (a reader).
void noteCodeWritten(const rapidxml::xml_node<>* at, const std::string& key, int minChars, int maxChars);
void noteCodeRead(const rapidxml::xml_node<>* at, const std::string& key, int minChars, int maxChars);
