/*
 * Keeps an ordered list of items beside the scene tree and turns it into positions inside the
 * scroll view's inner container. Changes to the list only mark it dirty; visit() does the layout
 * before drawing, so positions read in between may be stale unless forceDoLayout() is called.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ListView> ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() = default;

void ListView::pushBackCustomItem(const std::shared_ptr<Node>& item) {
    if (!item) return;
    // The item has to end up under the inner container, because the next layout drops items with
    // another parent.
    addChild(item);
    items_.push_back(item);
    layoutDirty_ = true;
}

void ListView::insertCustomItem(const std::shared_ptr<Node>& item, size_t index) {
    if (!item) return;
    addChild(item);
    // An index past the end appends. The order in items_ alone decides the item's place, not its
    // order among the children.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    layoutDirty_ = true;
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    // This copy keeps the item alive after the erase, so the raw pointer passed to removeChild()
    // is still valid.
    std::shared_ptr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(item.get(), true);
    layoutDirty_ = true;
}

void ListView::removeAllItems() {
    items_.clear();
    getInnerContainer()->removeAllChildren(true);
    layoutDirty_ = true;
}

void ListView::removeAllChildren(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildren(cleanup);
    layoutDirty_ = true;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layoutDirty_ = true;
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutDirty_ = true;
}

bool ListView::itemsChangedSinceLayout() const {
    // Also guards the indexing below, which needs both lists to be equally long. Positions are not
    // compared, so an item moved by hand stays there until something else triggers a layout.
    if (laidOutSizes_.size() != items_.size()) return true;
    const Layout* inner = getInnerContainer();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->getParent() != inner || !(items_[i]->getBoundingBox().size == laidOutSizes_[i])) return true;
    return false;
}

void ListView::forceDoLayout() {
    layoutDirty_ = false;
    Layout* inner = getInnerContainer();
    // Runs before sizes are recorded, so laidOutSizes_ matches the remaining items one to one.
    std::erase_if(items_, [inner](const auto& item) { return item->getParent() != inner; });
    const Size& view = getContentSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    laidOutSizes_.clear();
    for (const auto& item : items_) laidOutSizes_.push_back(item->getBoundingBox().size);
    float total = 0.f;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->getBoundingBox().size;
        total += horizontal ? s.width : s.height;
        // The margin goes between items, not after the last: three items 50 high with margin 10
        // total 170.
        if (i + 1 < items_.size()) total += margin_;
    }
    if (horizontal) setInnerContainerSize(Size{total, view.height});
    else setInnerContainerSize(Size{view.width, total});
    const Size& in = getInnerContainerSize();

    // Y grows upwards, so a column starts at the container's top. In a container 170 high, those
    // three items get their lower edges at 120, 60 and 0.
    float cursor = horizontal ? 0.f : in.height;
    for (const auto& item : items_) {
        const Size s = item->getBoundingBox().size;
        const Vec2 ap = item->getAnchorPoint();
        const float sx = item->getScaleX(), sy = item->getScaleY();
        const Size cs = item->getContentSize();
        // Place the item's box; its anchor decides where its position sits inside that box.
        if (horizontal) {
            const float boxY = (in.height - s.height) * 0.5f;
            // The anchor offset uses the scaled size: anchor 0.5 on a width of 100 at scale 2 puts
            // the position 100 right of the box's edge.
            item->setPosition(Vec2{cursor + ap.x * cs.width * sx, boxY + ap.y * cs.height * sy});
            cursor += s.width + margin_;
        } else {
            const float boxY = cursor - s.height;
            item->setPosition(Vec2{ap.x * cs.width * sx, boxY + ap.y * cs.height * sy});
            cursor -= s.height + margin_;
        }
    }
}

void ListView::visit(RenderFrame& frame, const VisitState& parent) {
    // Items do not tell the list when they resize, so their sizes are compared at every visit.
    if (layoutDirty_ || itemsChangedSinceLayout()) forceDoLayout();
    ScrollView::visit(frame, parent);
}

}  // namespace engine
