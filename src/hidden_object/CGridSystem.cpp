/*
 * Moves silhouettes from a waiting queue into the panel's cells. place() takes the queue's front
 * without checking, so both callers first make sure that an item waits and that the cell index
 * exists.
 */
#include "hidden_object/CGridSystem.h"

void CGridSystem::place(int cellIndex) {
    std::shared_ptr<IItemGrid> item = queue_.front();
    queue_.pop_front();
    item->setActive(true);
    item->setNumInGrid(cellIndex);
    item->setVisible();
    cells_[static_cast<size_t>(cellIndex)].setContent(item->getContent());
}

void CGridSystem::init() {
    for (size_t i = 0; i < cells_.size() && !queue_.empty(); ++i) place(static_cast<int>(i));
    display();
}

void CGridSystem::notifyThatGreedBecameFree(int cellIndex) {
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= cells_.size() || queue_.empty()) return;
    place(cellIndex);
    cells_[static_cast<size_t>(cellIndex)].display();
}
