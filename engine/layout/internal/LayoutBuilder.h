// Instantiates node trees from parsed layouts: each call creates new nodes of the types the template names,
// sets every property the file gave (and only those; the rest keep the engine classes' defaults) and adds
// the children in file order (a list view's children become its items, laid out at once).
#pragma once

#include <memory>

#include "engine/layout/internal/LayoutTemplate.h"

namespace engine {
class Node;
}

namespace engine::internal {

// The tree of the template's root node. Missing images are logged once per element and left out.
std::shared_ptr<Node> buildNodes(const LayoutTemplate& layout);

}  // namespace engine::internal
