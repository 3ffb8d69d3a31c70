/*
 * Runs actions on a node inside a running scene and checks what they leave behind at given times.
 * The harness moves the clock in frames of a sixtieth of a second and the Director updates the
 * scene on each one, so results are read after advance() or step(). Most tests work on the shared
 * node; one uses a separate node to show that actions wait until their node is in the running
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
class Actions : public ::testing::Test {
protected:
    // Declared first, so the harness exists before the scene and node are made and is destroyed
    // after them.
    Harness h;
    std::shared_ptr<Scene> scene = Scene::create();
    std::shared_ptr<Node> node = Node::create();
    void SetUp() override {
        Director::instance().runWithScene(scene);
        scene->addChild(node);
    }
};
}  // namespace

TEST_F(Actions, DelayThenCallRunsOnTheFrameTheDelayEnds) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++calls; })));
    // This covers 59 frames; the single step after it is the 60th, on which the one second delay
    // ends and the callback runs in the same frame.
    h.advance(59.f / 60.f);
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(calls, 1);
    h.advance(1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, IntervalActionsReachTheirEndValues) {
    node->setPosition({10, 10});
    node->setOpacity(255);
    node->runAction(Spawn::create(MoveTo::create(0.5f, {110, 60}), ScaleBy::create(0.5f, 2.f), FadeTo::create(0.5f, 55)));
    // Half of the 0.5 seconds has passed, so x is halfway from 10 to 110, which is 60.
    h.advance(0.25f);
    EXPECT_NEAR(node->getPosition().x, 60.f, 0.5f);
    // The total of 0.55 seconds overshoots the duration. The end values must still be hit exactly,
    // not passed.
    h.advance(0.3f);
    EXPECT_EQ(node->getPosition(), (Vec2{110, 60}));
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getOpacity(), 55);
}

TEST_F(Actions, SequenceStartsEachStepFromWhereThePreviousEnded) {
    // The second move has to start from (100, 0), not from where the node stood when the sequence
    // was created, to end at (100, 50).
    node->runAction(Sequence::create(MoveBy::create(0.2f, {100, 0}), MoveBy::create(0.2f, {0, 50}), Hide::create()));
    h.advance(0.5f);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 50}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Actions, RepeatForeverKeepsItsRhythm) {
    int beats = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++beats; }))));
    // Beats fall at 0.5, 1, 1.5 and 2 seconds. A single frame lost in each round would push the
    // fourth beat past the end.
    h.advance(2.f);
    EXPECT_EQ(beats, 4);
    node->stopAllActions();
    h.advance(1.f);
    EXPECT_EQ(beats, 4);
}

TEST_F(Actions, CallbackMayStopEveryActionOfItsNode) {
    int after = 0;
    // Stopping from inside the callback must drop both the rest of this sequence and the second,
    // still waiting sequence; either one would raise the counter.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++after; })));
    h.advance(0.5f);
    EXPECT_EQ(after, 0);
}

TEST_F(Actions, RemoveSelfTakesTheNodeAwayAndEndsItsActions) {
    int after = 0;
    std::weak_ptr<Node> watch = node;
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // Drops the test's own reference, so that removal from the scene destroys the node and the
    // weak pointer can show it.
    node.reset();
    h.advance(0.5f);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Actions, ActionsOfNodesOutsideTheRunningSceneWaitUntilTheyEnter) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, {50, 50}));
    h.advance(0.5f);
    EXPECT_EQ(loose->getPosition(), (Vec2{0, 0}));
    scene->addChild(loose);
    h.advance(0.2f);
    EXPECT_EQ(loose->getPosition(), (Vec2{50, 50}));
}

TEST_F(Actions, OrbitFlipTurnsAboutTheVerticalAxis) {
    node->setContentSize({100, 100});
    node->runAction(OrbitCamera::create(0.8f, 1, 0, 0, 180, 0, 0));
    h.advance(0.4f);
    // Halfway through a turn of 180 degrees the node is at 90. Being 2 degrees off would leave a
    // width of about 100 * sin(2°) = 3.5, which is why the next check allows 4.
    EXPECT_NEAR(node->getRotationY(), 90.f, 2.f);
    EXPECT_NEAR(node->getWorldBoundingBox().size.width, 0.f, 4.f);  // edge-on
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getRotationY(), 180.f);
}
