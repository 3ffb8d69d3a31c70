// A scroll view that lines its items up in one row (horizontal) or one column (vertical, from the top),
// with a margin between them, and sizes its inner container to hold them all. Layout is applied lazily
// before drawing, or at once by forceDoLayout(). An item that changed size since the last layout (a text
// set to another size than its layout declared, a picture replaced), or a view given another size, is laid
// out again before the next drawing; a list that was showing its top (or left end) still shows it after,
// and one scrolled elsewhere keeps what was at its top edge.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    static std::shared_ptr<ListView> create();
    ListView();
    const char* typeName() const override { return "ListView"; }

    void pushBackCustomItem(const std::shared_ptr<Node>& item);
    void insertCustomItem(const std::shared_ptr<Node>& item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    // Items that left the list by other means (removed from their parent) drop out at the next layout.
    const std::vector<std::shared_ptr<Node>>& getItems() const { return items_; }
    Node* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    void requestDoLayout() { layoutDirty_ = true; }
    void forceDoLayout();

    void removeAllChildren(bool cleanup = true) override;
    void setContentSize(const Size& size) override;
    void visit(RenderFrame& frame, const VisitState& parent) override;

private:
    // True when an item's size or parent differs from what the last layout placed.
    bool itemsChangedSinceLayout() const;

    std::vector<std::shared_ptr<Node>> items_;
    std::vector<Size> laidOutSizes_;  // the items' box sizes at the last layout, in item order
    float margin_ = 0.f;
    bool layoutDirty_ = false;
};

}  // namespace engine
