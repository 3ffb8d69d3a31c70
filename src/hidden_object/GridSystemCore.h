// Divides a layer's content size into rows x columns cells (row by row, left to right). Configure with the
// setters, then build(); the cells' positions are in the layer's own space and are meant as the centres of
// what they show when built centred.
#pragma once

#include <vector>

#include "hidden_object/CGridInterface.h"

namespace engine {
class Node;
}

class GridSystemCore {
public:
    static constexpr int kDefaultOffsetX = -10;
    static constexpr int kDefaultMarginY = 60;
    static constexpr int kDefaultPaddingX = 80;
    static constexpr int kDefaultPaddingY = 20;

    virtual ~GridSystemCore() = default;

    void setOffsetX(int v) { offsetX_ = v; }
    void setOffsetY(int v) { offsetY_ = v; }
    void setPaddingX(int v) { paddingX_ = v; }
    void setPaddingY(int v) { paddingY_ = v; }
    void setMarginX(int v) { marginX_ = v; }
    void setMarginY(int v) { marginY_ = v; }
    void setScale(float v) { scale_ = v; }
    void buildCountRow(int rows) { rows_ = rows; }
    void buildCountColumn(int columns) { columns_ = columns; }
    void buildLayer(engine::Node* layer) { layer_ = layer; }

    // Appends the cells calculateGrids lays out. Without a layer, or with rows or columns below 1, none.
    virtual void build(bool centred, bool forceMargins);
    virtual void init() {}
    void display();

    const std::vector<CGridInterface>& getCells() const { return cells_; }

protected:
    virtual std::vector<CGridInterface> calculateGrids(bool centred, bool forceMargins) const;

    std::vector<CGridInterface> cells_;
    int offsetY_ = 0;
    float scale_ = 1.0f;
    int offsetX_ = kDefaultOffsetX;
    int marginX_ = 0;
    int marginY_ = kDefaultMarginY;
    int paddingX_ = kDefaultPaddingX;
    int paddingY_ = kDefaultPaddingY;
    engine::Node* layer_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};
