/*
 * Cuts a layer into equal cells and displays them. build() appends to the cells already there
 * rather than replacing them; with no layer, or with rows or columns below one, it adds nothing.
 */
#include "hidden_object/GridSystemCore.h"

#include <algorithm>

#include "engine/core/Node.h"

void GridSystemCore::build(bool centred, bool forceMargins) {
    std::vector<CGridInterface> cells = calculateGrids(centred, forceMargins);
    cells_.insert(cells_.end(), cells.begin(), cells.end());
}

void GridSystemCore::display() {
    for (CGridInterface& cell : cells_) cell.display();
}

std::vector<CGridInterface> GridSystemCore::calculateGrids(bool centred, bool forceMargins) const {
    std::vector<CGridInterface> cells;
    if (!layer_ || rows_ < 1 || columns_ < 1) return cells;
    const engine::Size size = layer_->getContentSize();
    float cellHeight = scale_ * size.height / static_cast<float>(rows_);
    float cellWidth = scale_ * size.width / static_cast<float>(columns_);
    if (rows_ == 1 || forceMargins) {
        cellHeight -= static_cast<float>(marginY_);
        cellWidth = std::max(cellWidth - static_cast<float>(marginX_), 0.f);
    }
    // Cells are spaced by whole units, the fraction dropped. For a layer 1010 wide, scale 0.85,
    // five columns and no margin, the cell width is 171.7, d is 171 and half is 85; with padding
    // 10 and offset 50 the cells lie at x = 145, 316 and so on.
    const int d = static_cast<int>(cellWidth);
    const int half = centred ? d / 2 : 0;
    for (int i = 1; i <= rows_; ++i) {
        const int rowY = static_cast<int>(cellHeight * 0.5f * static_cast<float>(i));
        for (int j = 1; j <= columns_; ++j) {
            CGridInterface cell;
            cell.initDimension(cellWidth, cellHeight);
            cell.initPosition(static_cast<float>(half + d * (j - 1) + paddingX_ + offsetX_),
                              static_cast<float>(offsetY_ + rowY + paddingY_ * (i - 1)));
            cell.init();
            cells.push_back(cell);
        }
    }
    return cells;
}
