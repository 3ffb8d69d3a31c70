/*
 * Plays timelines read from layout files on a node tree and checks, frame by frame, which values,
 * frame numbers and callbacks come out. The fixture loads the tree and the timeline of anim/door
 * separately; they meet only when a test calls runAction, and play or gotoFrameAndPlay picks the
 * range to run. Time moves only through frames(), which drives the Director's main loop, so each
 * expectation is tied to a known count of steps. The last-frame callback mostly bumps the shared
 * counter, which a test with several parts sets back itself.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodePath.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using layout_test::LayoutTest;

namespace {

// anim/door runs at 30 fps; the tests step 1/30 s, one frame per step.
class TimelineTest : public LayoutTest {
protected:
    // The base SetUp has to come first: it sets the search paths that find the layout, clears the
    // caches and creates the scene the tree is added to.
    void SetUp() override {
        LayoutTest::SetUp();
        tree = LayoutReader::createNode("anim/door");
        timeline = LayoutReader::createTimeline("anim/door");
        ASSERT_TRUE(tree && timeline);
        scene->addChild(tree);
        door = findNodeByPath(tree.get(), "door");
        ASSERT_NE(door, nullptr);
    }
    void expectPosition(Node* node, float x, float y) {
        EXPECT_NEAR(node->getPosition().x, x, 1e-3f);
        EXPECT_NEAR(node->getPosition().y, y, 1e-3f);
    }

    std::shared_ptr<Node> tree;
    std::shared_ptr<Timeline> timeline;
    Node* door = nullptr;
    int calls = 0;
};

}  // namespace

TEST_F(TimelineTest, ValuesFollowTheKeysAndTheirEases) {
    tree->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_EQ(door->getOpacity(), 0);            // the first frame shows at once
    EXPECT_FLOAT_EQ(door->getRotation(), 90.f);  // before its first key, a track holds that key's value

    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Frame 15 is half way between the position keys at frame 0 (0, 0) and frame 30 (300, 150);
    // opacity goes from 0 to 255 over the same span, and 127.5 rounds to 128.
    expectPosition(door, 150, 75);
    EXPECT_EQ(door->getOpacity(), 128);
    EXPECT_FLOAT_EQ(door->getScale(), 1.f + 2.f * 0.25f);  // ease "in": a quarter of the way at half time
    EXPECT_FLOAT_EQ(door->getRotation(), 90.f);            // ease "step" holds until the next key
    EXPECT_EQ(door->getColor(), (Color3B{128, 0, 64}));

    frames(15);
    expectPosition(door, 300, 150);
    EXPECT_EQ(door->getOpacity(), 255);
    EXPECT_FLOAT_EQ(door->getScale(), 3.f);
    EXPECT_FLOAT_EQ(door->getRotation(), 90.f);
    frames(10);
    EXPECT_FLOAT_EQ(door->getRotation(), 180.f);
    frames(5);
    expectPosition(door, 150, 75);  // on its way back to the third key
    frames(15);
    expectPosition(door, 0, 0);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, ImageAndVisibleKeysSwitchAtTheirFrames) {
    auto* handle = dynamic_cast<Sprite*>(findNodeByPath(tree.get(), "door.handle"));
    Node* caption = findNodeByPath(tree.get(), "caption");
    ASSERT_TRUE(handle && caption);
    tree->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_FALSE(caption->isVisible());
    // One frame short of the image key: the old picture must still show at frame 19 and the new
    // one at frame 20, with no early switch.
    frames(19);
    EXPECT_EQ(handle->getTextureName(), "images/frame_a.png");
    frames(1);
    EXPECT_EQ(handle->getTextureName(), "images/frame_b.png");
    EXPECT_EQ(handle->getContentSize(), (Size{24, 24}));
    frames(24);
    EXPECT_FALSE(caption->isVisible());
    frames(1);
    EXPECT_TRUE(caption->isVisible());
}

TEST_F(TimelineTest, NamedAnimationsPlayTheirFrameRange) {
    EXPECT_TRUE(timeline->hasAnimation("open"));
    EXPECT_FALSE(timeline->hasAnimation("slam"));
    EXPECT_EQ(timeline->animationNames(), (std::vector<std::string>{"open", "close"}));
    tree->runAction(timeline);
    timeline->setLastFrameCallFunc([&] { ++calls; });

    // play() moves to the range's first frame at once, so the door already stands at its frame 30
    // position before a step is taken.
    ASSERT_TRUE(timeline->play("close", false));
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_EQ(timeline->getEndFrame(), 60);
    expectPosition(door, 300, 150);
    frames(15);
    expectPosition(door, 150, 75);
    frames(15);
    EXPECT_EQ(calls, 1);
    expectPosition(door, 0, 0);

    EXPECT_FALSE(timeline->play("slam", false));
    EXPECT_TRUE(loggedSomething("anim/door.layout: the timeline has no animation \"slam\""));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, LastFrameCallbackFiresOnceAndThePlayStaysOnTheLastFrame) {
    tree->runAction(timeline);
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        EXPECT_EQ(timeline->getCurrentFrame(), 60);
        expectPosition(door, 0, 0);  // the last frame's values are applied before the call
    });
    timeline->gotoFrameAndPlay(0, false);
    frames(59);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timeline->isPlaying());
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(tree->getNumberOfRunningActions(), 1u);  // it stays on its node, ready to play again
}

TEST_F(TimelineTest, LoopingPlayCallsBackAtTheEndOfEveryLoop) {
    tree->runAction(timeline);
    timeline->setLastFrameCallFunc([&] { ++calls; });
    ASSERT_TRUE(timeline->play("open", true));
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);  // back at the start of the range
    // 65 more steps make 95 in all: loops end at 30, 60 and 90, which gives three calls and leaves
    // frame 5, where the door is at 5/30 of (300, 150), or (50, 25).
    frames(65);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    expectPosition(door, 50, 25);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, CallbackMayRemoveTheNodeItRunsOn) {
    // Only the scene owns the tree and only the action manager owns the timeline.
    Node* raw = tree.get();
    std::weak_ptr<Node> weakTree = tree;
    std::weak_ptr<Timeline> weakTimeline = timeline;
    raw->runAction(timeline);
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        raw->removeFromParent();
        EXPECT_FALSE(weakTree.expired());  // kept alive until the call returns
    });
    // Ten frames before the end. The play is requested before the reset below because it still
    // needs the test's pointer.
    timeline->gotoFrameAndPlay(50, false);
    // With the test's own references gone, removing the node inside the callback drops the last
    // lasting hold on it, so the expired checks show that nothing keeps node or timeline alive
    // once the frame is over.
    timeline.reset();
    tree.reset();
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weakTree.expired());
    EXPECT_TRUE(weakTimeline.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, CallbackMayStopReplaceOrRestartThePlay) {
    tree->runAction(timeline);
    int other = 0;

    // Stop from inside: no further calls, and the action manager lets go of it.
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        timeline->stop();
    });
    timeline->play("open", true);
    frames(90);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isStopped());
    EXPECT_EQ(tree->getNumberOfRunningActions(), 0u);

    // Replace itself: the next loop calls the new function.
    calls = 0;
    // stop() took the timeline off the node, so it has to be run again before it can play.
    tree->runAction(timeline);
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        timeline->setLastFrameCallFunc([&] { ++other; });
    });
    timeline->play("open", true);
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);

    // Start another play: it runs to its own end and calls again.
    calls = 0;
    timeline->setLastFrameCallFunc([&] {
        // The count guards the restart: only the first call starts "close", so the second play can
        // end instead of starting itself again.
        if (++calls == 1) timeline->play("close", false);
    });
    timeline->play("open", false);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 30);
    frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, TimelineFromOneFileRunsOnATreeFromAnother) {
    Node* caption = findNodeByPath(tree.get(), "caption");
    // Hidden first, so that seeing it again proves the other file's timeline reached this tree's
    // caption.
    caption->setVisible(false);
    std::shared_ptr<Timeline> other = LayoutReader::createTimeline("anim/door_timeline");
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->getFps(), 10.f);
    EXPECT_EQ(other->getDuration(), 10);  // no duration given: the last key's frame
    tree->runAction(other);
    other->setLastFrameCallFunc([&] { ++calls; });
    other->gotoFrameAndPlay(0, false);
    EXPECT_TRUE(caption->isVisible());
    // Steps of 1/10 s match this timeline's 10 fps: five of them are half of its 10 frames, so x
    // is half way to 100.
    frames(5, 10.f);
    EXPECT_NEAR(door->getPosition().x, 50.f, 1e-3f);
    frames(5, 10.f);
    EXPECT_NEAR(door->getPosition().x, 100.f, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, RunOnAnAncestorItFindsTheNearestMatchingNodes) {
    // layer -> tree root -> door (two levels down) and layer -> a -> b -> door (three levels down).
    std::shared_ptr<Node> layer = Node::create();
    std::shared_ptr<Node> a = Node::create(), b = Node::create(), decoy = Node::create();
    a->setName("a");
    b->setName("b");
    decoy->setName("door");
    scene->addChild(layer);
    // The branch with the decoy goes in before the tree, so a search that simply took the first
    // "door" in child order, depth first, would move the wrong node.
    layer->addChild(a);
    a->addChild(b);
    b->addChild(decoy);
    tree->removeFromParent();
    layer->addChild(tree);

    layer->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    frames(30);
    expectPosition(door, 300, 150);
    expectPosition(decoy.get(), 0, 0);
    expectPosition(layer.get(), 0, 0);
}

TEST_F(TimelineTest, PlayRequestedBeforeRunningPausesResumesAndSpeeds) {
    timeline->gotoFrameAndPlay(0, false);
    timeline->setLastFrameCallFunc([&] { ++calls; });
    // Set away from the key's value, so that the 0 after runAction can only come from the
    // timeline.
    door->setOpacity(200);
    tree->runAction(timeline);
    EXPECT_EQ(door->getOpacity(), 0);  // shown as soon as it has a node
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);

    timeline->pause();
    EXPECT_FALSE(timeline->isPlaying());
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->resume();
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    timeline->setTimeSpeed(2.f);
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    timeline->setTimeSpeed(1.f);

    timeline->gotoFrameAndPause(40);
    EXPECT_FLOAT_EQ(door->getRotation(), 180.f);
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    timeline->resume();
    frames(20);
    EXPECT_EQ(calls, 1);

    // A node outside the running scene does not advance its timeline.
    tree->removeFromParent(false);
    // The play request is accepted and sets frame 0, but the frame loop then passes the timeline
    // by.
    timeline->gotoFrameAndPlay(0, false);
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
}

TEST_F(TimelineTest, CleanupOfTheNodeStopsTheTimeline) {
    tree->runAction(timeline);
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->gotoFrameAndPlay(0, false);
    frames(10);
    tree->removeFromParent();  // with cleanup
    EXPECT_TRUE(timeline->isStopped());
    EXPECT_FALSE(timeline->isPlaying());
    // Putting the node back does not revive the play: 60 frames would be enough to reach the end
    // from frame 10, and no call comes.
    scene->addChild(tree);
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tree->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, LayoutWithoutATimelineGivesAnEmptyOneThatEndsAtOnce) {
    std::shared_ptr<Timeline> empty = LayoutReader::createTimeline("all_types");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    tree->runAction(empty);
    empty->setLastFrameCallFunc([&] { ++calls; });
    empty->gotoFrameAndPlay(0, false);
    EXPECT_EQ(calls, 0);  // never from inside the play call
    // With a duration of 0 the first frame is already the last, and the end is reported by the
    // next step of the loop, once.
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(5);
    EXPECT_EQ(calls, 1);
}
