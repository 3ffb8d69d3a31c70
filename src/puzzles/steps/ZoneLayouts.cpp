/*
 * Finds the layout that the zone being read opens and the one its room shows, and notes node paths
 * against them. Both are looked up afresh at each call from the element around the current
 * reading. When no layout is found the path is not noted, but loadPaths still returns it, so what
 * a puzzle reads does not depend on the noting.
 */
#include "puzzles/steps/ZoneLayouts.h"

#include <cstring>

namespace {

bool named(const XmlNode* element, const char* name) {
    // The lengths are compared first because a rapidxml name comes with a size and need not end in
    // a null character.
    return element && element->name_size() == std::strlen(name) &&
           std::memcmp(element->name(), name, element->name_size()) == 0;
}

}  // namespace

std::string ZoneLayouts::windowLayout() {
    return attributeOr(CurrentXmlContentFile::around(), "path");
}

std::string ZoneLayouts::roomLayout() {
    // Climbs from the zone's element to the nearest enclosing "room"; when there is none, element
    // ends up null.
    const XmlNode* element = CurrentXmlContentFile::around();
    while (element && !named(element, "room")) element = element->parent();
    return attributeOr(element, "path");
}

void ZoneLayouts::noteNodeInWindow(const XmlNode* element, const std::string& path) {
    const std::string layout = windowLayout();
    if (!layout.empty()) noteContentReference(element, ContentReferenceKind::NodeInLayout, path, layout);
}

void ZoneLayouts::noteNodeInRoom(const XmlNode* element, const std::string& path) {
    const std::string layout = roomLayout();
    if (!layout.empty()) noteContentReference(element, ContentReferenceKind::NodeInLayout, path, layout);
}

std::vector<std::string> ZoneLayouts::loadPaths(const XmlNode* node, const char* listName, Where where) {
    std::vector<std::string> paths;
    const XmlNode* list = firstChildElement(node, listName);
    for (const XmlNode* item = firstChildElement(list, "item"); item; item = nextSiblingElement(item)) {
        std::string path = attributeOr(item, "path");
        if (path.empty()) continue;
        if (where == Where::Window) {
            noteNodeInWindow(item, path);
        } else {
            noteNodeInRoom(item, path);
        }
        paths.push_back(std::move(path));
    }
    return paths;
}
