// A scene is the root of one screen's node tree; the Director runs one at a time. Layer is the plain
// full-screen container the game builds each scene's content in.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

// A plain container the size of the design resolution, anchored at its bottom-left corner.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
