// Something a grid cell can show: the silhouettes of a search's panel. The grid makes an item active when
// it gives it a cell and tells it which cell that is.
#pragma once

namespace engine {
class Node;
}

class IItemGrid {
public:
    virtual ~IItemGrid() = default;
    virtual void setActive(bool active) = 0;
    virtual void setNumInGrid(int cellIndex) = 0;
    // Shows the item's content.
    virtual void setVisible() = 0;
    virtual engine::Node* getContent() const = 0;
};
