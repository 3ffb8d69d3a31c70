/*
 * Checks how nodes are ordered, placed, faded and hidden in their tree, and how a view maps window
 * pixels to design units. Node results are read straight from the getters or, for drawing, from
 * the Director's last frame of commands. View results come from a frame size, a design resolution
 * and an optional minimum width, with conversions tried in both directions. One test joins the two
 * by resizing a view and counting the notices that reach the running scene.
 */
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
    // Changing the order of a node already in the tree must re-sort its siblings; a and c share
    // the value 1 and keep the order in which they were added.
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
    // The way back: the local point (25, 10) is the centre of the 50 x 20 child, which lies at 100
    // + 2 * 10 = 120 on both axes.
    EXPECT_EQ(child->convertToNodeSpace({120, 120}), (Vec2{25, 10}));
    // The AR variant measures from the anchor point instead of the bottom left corner, so the
    // centre becomes (0, 0).
    EXPECT_EQ(child->convertToNodeSpaceAR({120, 120}), (Vec2{0, 0}));
    // The box is in the parent's space, so the parent's scale plays no part: x is 10 - 25 = -15
    // and y is 10 - 10 = 0.
    EXPECT_EQ(child->getBoundingBox(), (Rect{-15, 0, 50, 20}));
    child->setRotation(90.f);  // clockwise
    // After a clockwise quarter turn the child's right points down. Ten units doubled by the
    // parent are 20, hence y = 120 - 20 = 100.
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
    // The child's own 255 is scaled by the parent's 128, and this already holds before the scene
    // runs.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    Director::instance().runWithScene(scene);
    Director::instance().drawScene();
    ASSERT_EQ(Director::instance().lastFrame().commands.size(), 2u);
    EXPECT_EQ(Director::instance().lastFrame().commands[1].color.a, 128);
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    // lastFrame() keeps the earlier picture until another one is drawn, so the hidden state needs
    // its own draw.
    Director::instance().drawScene();
    EXPECT_TRUE(Director::instance().lastFrame().commands.empty());
}

TEST(View, TallFramesKeepTheMinimumWidthAndCentreTheDesignHeight) {
    // Portrait 640 x 960 with a 1024 minimum: 1024 x 1536 units shown, the design's 768 in the middle.
    View v("t", {640, 960});
    v.setDesignResolutionSize(1480, 768, ResolutionPolicy::FixedHeight);
    // Fixed height alone would show 768 * 640 / 960 = 512 units across. Raising that to 1024 gives
    // 0.625 pixels per unit, so 960 pixels show 1536 units, and the surplus of 768 is split into
    // 384 below and 384 above.
    v.setMinimumVisibleWidth(1024);
    EXPECT_FLOAT_EQ(v.getVisibleSize().width, 1024.f);
    EXPECT_FLOAT_EQ(v.getVisibleSize().height, 1536.f);
    EXPECT_FLOAT_EQ(v.getVisibleOrigin().y, -384.f);
    // View coordinates grow downwards and world coordinates upwards, so the bottom left pixel
    // corner maps to the visible origin.
    const Vec2 bottomLeft = v.viewToWorld({0, 960});
    EXPECT_NEAR(bottomLeft.y, -384.f, 1e-3f);
    const Vec2 back = v.worldToView(v.viewToWorld({123, 456}));
    EXPECT_NEAR(back.x, 123.f, 1e-3f);
    EXPECT_NEAR(back.y, 456.f, 1e-3f);

    v.setFrameSize({1536, 768});  // wide again: the bound no longer applies
    EXPECT_FLOAT_EQ(v.getVisibleSize().width, 1536.f);
    EXPECT_FLOAT_EQ(v.getVisibleSize().height, 768.f);
    EXPECT_FLOAT_EQ(v.getVisibleOrigin().y, 0.f);
}

TEST(Director, ARunningSceneHearsOfEachResizeOnceOnTheNextFrame) {
    struct Counting : Node {
        int resized = 0;
        void onViewResized() override {
            ++resized;
            Node::onViewResized();
        }
    };
    // Works without the harness: the test gives the Director its own view and drives the main loop
    // by hand.
    Director& d = Director::instance();
    auto view = std::make_shared<View>("t", Size{960, 640});
    view->setDesignResolutionSize(1480, 768, ResolutionPolicy::FixedHeight);
    d.setOpenGLView(view);
    auto scene = Scene::create();
    int sceneCalls = 0;
    scene->setOnViewResized([&] { ++sceneCalls; });
    auto child = std::make_shared<Counting>();
    scene->addChild(child);
    d.runWithScene(scene);
    d.mainLoop(1.f / 60);
    EXPECT_EQ(child->resized, 0) << "the first frame is laid out for the size it was built at";

    view->setFrameSize({1024, 768});
    // Two frames follow a single resize, to show that the notice is not repeated on the second.
    d.mainLoop(1.f / 60);
    d.mainLoop(1.f / 60);
    EXPECT_EQ(child->resized, 1);
    EXPECT_EQ(sceneCalls, 1);
    view->setFrameSize({1024, 768});  // the same size again is no change
    d.mainLoop(1.f / 60);
    EXPECT_EQ(child->resized, 1);
}

TEST(View, FixedHeightKeepsDesignHeightAndFollowsAspect) {
    struct Case {
        Size frame;
        // The visible width expected, which is 768 * frame width / frame height: for 960 x 640
        // that is 768 * 1.5 = 1152.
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
