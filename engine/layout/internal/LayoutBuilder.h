// Instantiates node trees from parsed layouts: each call creates new nodes of the types the template names,
// sets every property the file gave (and only those; the rest keep the engine classes' defaults) and adds
// the children in file order (a list view's children become its items, laid out at once).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/layout/internal/LayoutTemplate.h"

namespace engine {
class Node;
}

namespace engine::internal {

// The tree of the template's root node. Missing images are logged once per element and left out; so are
// missing shader programs (the node draws with the default program).
std::shared_ptr<Node> buildNodes(const LayoutTemplate& layout);

// The files a layout's shader path stands for (the path with kVertexShaderExtension,
// kFragmentShaderExtension).
std::string vertexShaderFile(std::string_view shader);
std::string fragmentShaderFile(std::string_view shader);
// The first of the pair that no search path holds, or empty when both are there.
std::string missingShaderFile(std::string_view shader);

}  // namespace engine::internal
