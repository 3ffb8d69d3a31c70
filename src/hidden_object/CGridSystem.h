// The cells of a search's panel fed from a queue of silhouettes: init() gives the first cells to the items
// at the front of the queue, and whenever an item leaves its cell the next waiting item takes it.
#pragma once

#include <deque>
#include <memory>

#include "hidden_object/GridSystemCore.h"
#include "hidden_object/IDescriberGrid.h"
#include "hidden_object/IItemGrid.h"

class CGridSystem : public IDescriberGrid, public GridSystemCore {
public:
    void addInterfaceSpriteToQueue(std::shared_ptr<IItemGrid> item) { queue_.push_back(std::move(item)); }
    // Fills cells 0, 1, ... from the queue's front while both last, then displays every cell.
    void init() override;
    // Gives cell k to the next waiting item. An index out of range, or an empty queue, changes nothing.
    void notifyThatGreedBecameFree(int cellIndex) override;
    void clear() { queue_.clear(); }
    size_t waitingCount() const { return queue_.size(); }

private:
    void place(int cellIndex);

    std::deque<std::shared_ptr<IItemGrid>> queue_;
};
