// For the checker: the layouts that a zone's parameters name nodes in. A factory only sees its parameter
// element; the zone element being read (the current file's `around` element) says which window the zone
// opens ("path") and the room element above it which layout the room shows.
#pragma once

#include <string>
#include <vector>

#include "data/XmlContentFile.h"

class ZoneLayouts {
public:
    // Notes that `element` names a node path of the zone's window, or of the room layer. Nothing when the
    // checker is not listening, the path is empty, or the layout is unknown (a zone read outside a location
    // file).
    static void noteNodeInWindow(const XmlNode* element, const std::string& path);
    static void noteNodeInRoom(const XmlNode* element, const std::string& path);

    enum class Where { Window, Room };
    // The "path" of every item of node's first child listName, from its first "item" on, as
    // Utility::loadFromNodeList reads them, but with empty paths left out (an empty path names the root
    // itself: hiding it would hide the whole room or window). Each path is noted at its item's line.
    static std::vector<std::string> loadPaths(const XmlNode* node, const char* listName, Where where);

    static std::string windowLayout();
    static std::string roomLayout();
};
