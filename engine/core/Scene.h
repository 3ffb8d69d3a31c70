// A scene is the root of one screen's node tree; the Director runs one at a time. Layer is the plain
// full-screen container the game builds each scene's content in.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }

    // Runs first when the view's visible area changes, before the scene's nodes are told; it is where a
    // game moves a scene's layer to the new screen (see Node::onViewResized).
    void setOnViewResized(std::function<void()> callback) { onViewResized_ = std::move(callback); }
    void onViewResized() override;

private:
    std::function<void()> onViewResized_;
};

// A plain container the size of the design resolution, anchored at its bottom-left corner.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
