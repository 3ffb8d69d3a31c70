/*
 * Reports the node paths and code keys that a zone's parameters mention, each with its context. A
 * window node is tied to the "path" of the element around the current content, a room node to that
 * of the file's root element, and a code to its length range.
 */
#include "puzzles/ZoneContentReferences.h"

#include "data/XmlContentFile.h"

namespace {

// The layout of the room whose location file holds the current zone: its root element's "path".
std::string roomLayout() {
    // Climbs only while the parent is an element, so it stops at the root and not at the document
    // node above it.
    const XmlNode* node = CurrentXmlContentFile::around();
    while (node && node->parent() && node->parent()->type() == rapidxml::node_element) node = node->parent();
    return node ? attributeOr(node, "path") : std::string();
}

std::string windowLayout() {
    return attributeOr(CurrentXmlContentFile::around(), "path");
}

void noteNode(const XmlNode* at, const std::string& path, const std::string& layout) {
    if (path.empty() || layout.empty()) return;
    noteContentReference(at, ContentReferenceKind::NodeInLayout, path, layout);
}

}  // namespace

void noteWindowNode(const XmlNode* at, const std::string& path) {
    // Skips the layout lookup when no references are being collected.
    if (!CurrentXmlContentFile::references()) return;
    noteNode(at, path, windowLayout());
}

void noteRoomNode(const XmlNode* at, const std::string& path) {
    if (!CurrentXmlContentFile::references()) return;
    noteNode(at, path, roomLayout());
}

void noteRoomNodes(const XmlNode* at, const std::vector<std::string>& paths) {
    if (!CurrentXmlContentFile::references()) return;
    // Looked up once, because all the paths belong to the same room.
    const std::string layout = roomLayout();
    for (const std::string& path : paths) noteNode(at, path, layout);
}

namespace {

// Bounds of 4 and 6 give "4-6"; written and read codes share this form.
std::string range(int minChars, int maxChars) {
    return std::to_string(minChars) + "-" + std::to_string(maxChars);
}

}  // namespace

void noteCodeWritten(const XmlNode* at, const std::string& key, int minChars, int maxChars) {
    noteContentReference(at, ContentReferenceKind::CodeWritten, key, range(minChars, maxChars));
}

void noteCodeRead(const XmlNode* at, const std::string& key, int minChars, int maxChars) {
    noteContentReference(at, ContentReferenceKind::CodeRead, key, range(minChars, maxChars));
}
