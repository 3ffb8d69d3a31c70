// The room layer behind the tool puzzles' windows (the node that holds the zones' tappable nodes), so that a
// window can change the room as well as itself. Published by the tool puzzle strategies at every visit; the
// last one initialised wins, and all zones of a room share the layer. Watched, not owned: null once its
// scene is gone.
#pragma once

#include <memory>

namespace engine {
class Node;
}

class DataHolder {
public:
    static DataHolder& Instance();

    void setLocationLayer(engine::Node* layer);
    engine::Node* getLocationLayer() const;

    // Test hook: forgets the layer.
    void reset();

private:
    DataHolder() = default;
    std::weak_ptr<engine::Node> locationLayer_;
};
