// A list whose items change size after it was laid out (a text set to another size than its layout
// declared, as the ending's is) is laid out again before it is drawn, and opens at its first line.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void draw(ListView& list) {
    RenderFrame frame;
    list.visit(frame, VisitState{});
}

// Where the item's top edge is, in the view's own coordinates (the view's top is its height).
float topInView(const ListView& list, const Node& item) {
    return list.getInnerContainerPosition().y + item.getBoundingBox().getMaxY();
}

std::shared_ptr<ListView> verticalList(Size view) {
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(view);
    return list;
}

}  // namespace

TEST(ListView, AListShowingItsTopStillShowsItAfterItsContentChangesSize) {
    engine::testing::Harness h;
    struct Case {
        const char* name;
        float declared, actual;
    };
    // Declared taller than it turns out (the ending), shorter, and both within the view.
    for (const Case& c : {Case{"shrinks", 600.f, 464.f}, Case{"grows", 300.f, 700.f}, Case{"fits", 100.f, 200.f}}) {
        SCOPED_TRACE(c.name);
        auto list = verticalList({740.f, 232.f});
        auto text = Text::create("", "", 25.f);
        text->ignoreContentAdaptWithSize(false);
        text->setAnchorPoint({0.f, 0.f});
        text->setContentSize({720.f, c.declared});
        list->pushBackCustomItem(text);
        list->forceDoLayout();
        ASSERT_FLOAT_EQ(topInView(*list, *text), 232.f);

        text->setContentSize({720.f, c.actual});
        draw(*list);
        EXPECT_FLOAT_EQ(topInView(*list, *text), 232.f) << "the first line is at the top of the view";
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, std::max(c.actual, 232.f));
    }
}

TEST(ListView, ItemsFollowAResizedItemOrViewAndAScrolledListKeepsItsPlace) {
    engine::testing::Harness h;
    auto list = verticalList({200.f, 100.f});
    std::shared_ptr<Node> items[3];
    for (auto& item : items) {
        item = Node::create();
        item->setContentSize({200.f, 60.f});
        list->pushBackCustomItem(item);
    }
    draw(*list);
    EXPECT_FLOAT_EQ(topInView(*list, *items[0]), 100.f);

    // The first item grows: the others move down below it, and the list still opens at its top.
    items[0]->setContentSize({200.f, 90.f});
    draw(*list);
    EXPECT_FLOAT_EQ(topInView(*list, *items[0]), 100.f);
    EXPECT_FLOAT_EQ(items[1]->getBoundingBox().getMaxY(), items[0]->getBoundingBox().getMinY());
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 210.f);

    // A taller view: the items line up from its new top.
    list->setContentSize({200.f, 150.f});
    draw(*list);
    EXPECT_FLOAT_EQ(topInView(*list, *items[0]), 150.f);

    // Scrolled 40 down, the last item grows: what was at the top edge stays there.
    list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2{0.f, 40.f});
    const float before = topInView(*list, *items[0]);
    ASSERT_FLOAT_EQ(before, 190.f);
    items[2]->setContentSize({200.f, 120.f});
    draw(*list);
    EXPECT_FLOAT_EQ(topInView(*list, *items[0]), before);
}

TEST(ListView, ARowFollowsAnItemThatChangesWidthFromItsLeftEnd) {
    engine::testing::Harness h;
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize({300.f, 100.f});
    list->setItemsMargin(10.f);
    auto a = Node::create(), b = Node::create();
    for (Node* item : {a.get(), b.get()}) item->setContentSize({100.f, 80.f});
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    draw(*list);
    a->setContentSize({250.f, 80.f});
    draw(*list);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.f);
    EXPECT_FLOAT_EQ(b->getBoundingBox().getMinX(), 260.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 360.f);
}
