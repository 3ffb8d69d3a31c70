#include "puzzles/steps/ZoneNodeReferences.h"

#include "data/XmlContentFile.h"

namespace {

// The zone element being read ("item" of "zoom_zones") names its window layout; a part of a composite
// window shares the window of its zone, so the outermost zone being read is the one that counts.
std::string windowLayout() {
    return attributeOr(CurrentXmlContentFile::around(), "path");
}

std::string roomLayout(const XmlNode* element) {
    const XmlNode* top = element ? element : CurrentXmlContentFile::around();
    if (!top) return {};
    while (top->parent() && top->parent()->type() == rapidxml::node_element) top = top->parent();
    return attributeOr(top, "path");
}

}  // namespace

void ZoneNodeReferences::noteWindowNode(const XmlNode* element, const std::string& path) {
    const std::string layout = windowLayout();
    if (!layout.empty()) noteContentReference(element, ContentReferenceKind::NodeInLayout, path, layout);
}

void ZoneNodeReferences::noteRoomNode(const XmlNode* element, const std::string& path) {
    const std::string layout = roomLayout(element);
    if (!layout.empty()) noteContentReference(element, ContentReferenceKind::NodeInLayout, path, layout);
}
