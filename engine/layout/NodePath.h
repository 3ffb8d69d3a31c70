// Dotted node paths, as layouts and game code name nodes: "interface_1.hint" is the child named "hint" of the
// child named "interface_1". Each part is a direct child looked up with Node::getChildByName (so a scroll
// view's items are found through the view, and the first-added child wins among equal names).
#pragma once

#include <string_view>

namespace engine {

class Node;

// The node at `path` below `root`; the empty path is `root` itself. Null when any part is missing, when a
// part is empty ("a..b", ".a") or when root is null.
Node* findNodeByPath(Node* root, std::string_view path);

}  // namespace engine
