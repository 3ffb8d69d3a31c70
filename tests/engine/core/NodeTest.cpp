#include <gtest/gtest.h>

#include "engine/app/View.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayerColor.h"

using namespace engine;

TEST(Node, ChildrenAreOrderedByZThenInsertion) {
    engine::testing::Harness h;
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    std::string order;
    for (const auto& ch : parent->getChildren()) order += ch->getName();
    EXPECT_EQ(order, "bac");
    b->setLocalZOrder(5);
    order.clear();
    for (const auto& ch : parent->getChildren()) order += ch->getName();
    EXPECT_EQ(order, "acb");
    EXPECT_EQ(parent->getChildByName("c"), c.get());
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
}

TEST(Node, SpaceConversionsFollowAnchorScaleAndRotation) {
    engine::testing::Harness h;
    auto parent = Node::create();
    parent->setPosition({100, 100});
    parent->setScale(2.f);
    auto child = Node::create();
    child->setContentSize({50, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition({10, 10});
    parent->addChild(child);
    // The child's centre sits at its position in the parent, scaled by the parent.
    EXPECT_EQ(child->convertToWorldSpace({25, 10}), (Vec2{120, 120}));
    EXPECT_EQ(child->convertToNodeSpace({120, 120}), (Vec2{25, 10}));
    EXPECT_EQ(child->convertToNodeSpaceAR({120, 120}), (Vec2{0, 0}));
    EXPECT_EQ(child->getBoundingBox(), (Rect{-15, 0, 50, 20}));
    child->setRotation(90.f);  // clockwise
    const Vec2 right = child->convertToWorldSpaceAR({10, 0});
    EXPECT_NEAR(right.x, 120.f, 1e-3f);
    EXPECT_NEAR(right.y, 100.f, 1e-3f);
}

TEST(Node, OpacityCascadesAndHiddenParentsHideChildren) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    auto parent = LayerColor::create(Color4B{255, 0, 0, 128}, 10, 10);
    auto child = LayerColor::create(Color4B{0, 255, 0, 255}, 10, 10);
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    Director::instance().runWithScene(scene);
    Director::instance().drawScene();
    ASSERT_EQ(Director::instance().lastFrame().commands.size(), 2u);
    EXPECT_EQ(Director::instance().lastFrame().commands[1].color.a, 128);
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    Director::instance().drawScene();
    EXPECT_TRUE(Director::instance().lastFrame().commands.empty());
}

TEST(View, FixedHeightKeepsDesignHeightAndFollowsAspect) {
    struct Case {
        Size frame;
        float width;
    } cases[] = {{{1480, 768}, 1480}, {{1024, 768}, 1024}, {{1536, 768}, 1536}, {{960, 640}, 1152}};
    for (const Case& c : cases) {
        View v("t", c.frame);
        v.setDesignResolutionSize(1480, 768, ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(v.getVisibleSize().width, c.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(v.getVisibleSize().height, 768.f);
        const Vec2 world = v.viewToWorld({0, c.frame.height});
        EXPECT_NEAR(world.x, 0.f, 1e-3f);
        EXPECT_NEAR(world.y, 0.f, 1e-3f);
    }
}
