/*
 * Walks a dotted path from a root node, one child level for each part.
 */
#include "engine/layout/NodePath.h"

#include <string>

#include "engine/core/Node.h"

namespace engine {

Node* findNodeByPath(Node* root, std::string_view path) {
    Node* node = root;
    if (path.empty()) return node;
    std::string part;
    while (node) {
        const size_t dot = path.find('.');
        part.assign(path.substr(0, dot));
        // Also catches a trailing dot: "a." leaves an empty rest for the second round.
        if (part.empty()) return nullptr;
        node = node->getChildByName(part);
        if (dot == std::string_view::npos) return node;
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

}  // namespace engine
