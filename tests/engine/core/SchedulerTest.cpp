/*
 * Checks timed callbacks, both on nodes in a running scene and on a bare scheduler updated by
 * hand. The cases that matter most change the schedule while it is being run: a callback that
 * destroys its own node, and one that adds another callback.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(Scheduler, IntervalOnceAndRemovalByTarget) {
    Harness h;
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    int seconds = 0, once = 0;
    scene->schedule([&](float) { ++seconds; }, 1.f, "tick");
    scene->scheduleOnce([&](float) { ++once; }, 0.3f, "once");
    h.advance(3.f);
    EXPECT_EQ(seconds, 3);
    EXPECT_EQ(once, 1);
    scene->unscheduleAllCallbacks();
    h.advance(2.f);
    EXPECT_EQ(seconds, 3);
}

TEST(Scheduler, CallbackThatDestroysItsNodeIsSafe) {
    Harness h;
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto child = Node::create();
    scene->addChild(child);
    std::weak_ptr<Node> watch = child;
    int runs = 0;
    // Captures a raw pointer, because a shared one would let the callback keep its own node alive.
    child->schedule([&, raw = child.get()](float) {
        ++runs;
        raw->removeFromParent();
    }, 0.f, "bye");
    // The scene is now the owner that counts, so removeFromParent() destroys the node while its
    // callback is still running.
    child.reset();
    h.advance(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(watch.expired());
}

TEST(Scheduler, PlainTargetsAndRescheduleFromInsideACallback) {
    Scheduler s;
    int a = 0, b = 0;
    int target = 0;
    // The repeat count of 0 makes this a single run, so after the nested callback has run too, the
    // scheduler must be empty. The target is an address used as a key.
    s.schedule([&](float) {
        ++a;
        s.scheduleOnce([&](float) { ++b; }, &target, 0.f, "later");
    }, &target, 0.f, 0, 0.f, "first");
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // never in the same update that added it
    s.update(0.1f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s.size(), 0u);
}
