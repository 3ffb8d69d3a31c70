// The owner of a grid's cells, told by an item that it has left its cell (its object was found) so that the
// cell can go to the next item waiting.
#pragma once

class IDescriberGrid {
public:
    virtual ~IDescriberGrid() = default;
    virtual void notifyThatGreedBecameFree(int cellIndex) = 0;
};
