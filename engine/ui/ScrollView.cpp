/*
 * Scrolls by moving one inner container under a fixed, clipped view. Child calls are forwarded to
 * that container, while the view's own touch callback turns drags into position changes. Positions
 * have y pointing up, so the container's y is view height minus inner height at the top and 0 at
 * the bottom. Drags and explicit positions pass through clampPosition, which relies on the
 * container being at least as large as the view. After the children are visited, the scroll bars
 * are worked out from the same position and sizes.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Action.h"
#include "engine/core/internal/Quad.h"

namespace engine {
namespace {
constexpr float kOverscrollFraction = 0.3f;   // how far past an edge a bouncing view follows the finger
constexpr float kBounceBackSeconds = 0.2f;
constexpr float kScrollBarWidth = 6.f;
constexpr uint8_t kScrollBarOpacity = 130;
constexpr int kBounceActionTag = 0x5C011;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    // The qualified call attaches the container to the view itself; this class's own addChild
    // would try to add the container to itself.
    Node::addChild(inner_, 0);
    addTouchEventListener([this](Widget*, TouchEventType type) { onScrollTouch(type); });
    // It scrolls under a drag; a press on it (between its items) does nothing.
    setPressQuery([] { return false; });
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    fitInnerContainer();
}

void ScrollView::addChild(const std::shared_ptr<Node>& child, int localZOrder) { inner_->addChild(child, localZOrder); }

Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    fitInnerContainer();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// The top edge is position plus height, so it is saved before resizing and restored after. With a
// view 100 high and a container 300 high at y = -150, the top is 150; growing to 400 gives y =
// -250 and the top stays at 150.
void ScrollView::setInnerContainerSize(const Size& size) {
    const float oldTop = inner_->getPosition().y + inner_->getContentSize().height;
    const Size& view = getContentSize();
    inner_->setContentSize(Size{std::max(size.width, view.width), std::max(size.height, view.height)});
    // Keep what is at the top of the view at the top, as a reader of a text expects.
    Vec2 p = inner_->getPosition();
    p.y = oldTop - inner_->getContentSize().height;
    inner_->setPosition(clampPosition(p, 0.f));
}

void ScrollView::fitInnerContainer() {
    if (!inner_) return;
    Size wanted = inner_->getContentSize();
    const Size& view = getContentSize();
    // This only ever enlarges the container: after the view shrinks, the container keeps its
    // larger size. The jump that follows resets vertical scrolling but leaves x alone.
    inner_->setContentSize(Size{std::max(wanted.width, view.width), std::max(wanted.height, view.height)});
    jumpToTop();
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(clampPosition(position, 0.f)); }

// The upper limit is 0 and the lower is view minus inner size, both widened by a fraction of the
// view. A view 100 wide over a container 250 wide allows x from -150 to 0, or from -180 to 30 with
// an overscroll of 0.3.
Vec2 ScrollView::clampPosition(Vec2 p, float overscroll) const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    const float minX = view.width - in.width, minY = view.height - in.height;
    const float ox = view.width * overscroll, oy = view.height * overscroll;
    p.x = clampf(p.x, minX - ox, ox);
    p.y = clampf(p.y, minY - oy, oy);
    return p;
}

void ScrollView::jumpToTop() {
    Vec2 p = inner_->getPosition();
    p.y = getContentSize().height - inner_->getContentSize().height;
    inner_->setPosition(p);
}

void ScrollView::jumpToBottom() { inner_->setPosition(Vec2{inner_->getPosition().x, 0.f}); }
void ScrollView::jumpToLeft() { inner_->setPosition(Vec2{0.f, inner_->getPosition().y}); }

void ScrollView::jumpToRight() {
    inner_->setPosition(Vec2{getContentSize().width - inner_->getContentSize().width, inner_->getPosition().y});
}

void ScrollView::onScrollTouch(TouchEventType type) {
    switch (type) {
        case TouchEventType::BEGAN:
            // A bounce still running would keep moving the container against the new drag.
            inner_->stopActionByTag(kBounceActionTag);
            lastTouch_ = getTouchBeganPosition();
            break;
        case TouchEventType::MOVED: {
            const Vec2 now = getTouchMovePosition();
            // Both points are world positions. Converting each before subtracting removes the
            // view's own scale and rotation from the movement, so in a view scaled by 2 a drag of
            // 10 moves the content by 5.
            Vec2 delta = convertToNodeSpace(now) - convertToNodeSpace(lastTouch_);
            lastTouch_ = now;
            if (direction_ == Direction::VERTICAL) delta.x = 0.f;
            if (direction_ == Direction::HORIZONTAL) delta.y = 0.f;
            if (direction_ == Direction::NONE) delta = Vec2{};
            inner_->setPosition(clampPosition(inner_->getPosition() + delta, bounce_ ? kOverscrollFraction : 0.f));
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: {
            const Vec2 settled = clampPosition(inner_->getPosition(), 0.f);
            // Only a container left past an edge needs the action; one already in range stays
            // where the finger left it.
            if (!(settled == inner_->getPosition())) {
                auto back = MoveTo::create(kBounceBackSeconds, settled);
                back->setTag(kBounceActionTag);
                inner_->runAction(back);
            }
            break;
        }
    }
}

void ScrollView::visit(RenderFrame& frame, const VisitState& parent) {
    // The content goes into the frame first, so the bar commands come after it.
    Layout::visit(frame, parent);
    if (!isVisible() || !scrollBar_) return;
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    VisitState state;
    state.transform = parent.transform * nodeToParentTransform();
    // Multiplying before dividing keeps precision in integer arithmetic: 130 with a node opacity
    // of 128 and a parent opacity of 255 gives 65.
    state.opacity = static_cast<uint8_t>(kScrollBarOpacity * getOpacity() * parent.opacity / (255u * 255u));
    state.clip = parent.clip;
    const Vec2 p = inner_->getPosition();
    if ((direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) && in.height > view.height) {
        // The bar's share of the view equals the view's share of the content. For a view of 100
        // over content of 400 the length is 25; at the top p.y is -300, so scrolled is 0 and y is
        // 75, and at the bottom both scrolled and y are 1 and 0 respectively. The size test above
        // also keeps the divisor from being zero.
        const float length = view.height * view.height / in.height;
        const float scrolled = clampf((p.y - (view.height - in.height)) / (in.height - view.height), 0.f, 1.f);
        const float y = (view.height - length) * (1.f - scrolled);
        DrawCommand c = internal::makeQuad(state, Rect{view.width - kScrollBarWidth, y, kScrollBarWidth, length},
                                           DrawCommand::Kind::Solid, Color4B{52, 52, 52, state.opacity});
        c.program = getProgramState().get();
        frame.commands.push_back(c);
    }
    if ((direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) && in.width > view.width) {
        const float length = view.width * view.width / in.width;
        // The container moves left as the view scrolls right, hence the minus sign. Clamping holds
        // the bar inside the view during overscroll.
        const float scrolled = clampf(-p.x / (in.width - view.width), 0.f, 1.f);
        const float x = (view.width - length) * scrolled;
        DrawCommand c = internal::makeQuad(state, Rect{x, 0.f, length, kScrollBarWidth}, DrawCommand::Kind::Solid,
                                           Color4B{52, 52, 52, state.opacity});
        c.program = getProgramState().get();
        frame.commands.push_back(c);
    }
}

}  // namespace engine
