/*
 * Drives the tool bar with simulated touches in a room of the test content and checks what becomes
 * of the tool. A test makes tools found through the tool service, which fills the bar's cells,
 * then presses or drags a cell's picture, and the bar offers the tool to its registered listeners
 * until one takes it. A real ListenerListTools plays the puzzle slot where the outcome matters;
 * RecordingListener objects share a log where the order of asking matters. The bar is reached
 * through RegistryComponent, so a room has to be entered before any helper here is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "game/location/LocationTestSupport.h"
#include "inventory/ListTools.h"
#include "inventory/ListenerListTools.h"
#include "inventory/ToolItem.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

namespace {

using location_test::LocationTest;

struct AnimationRecorder : IListenerAnimation {
    void onStart() override { ++starts; }
    void onEnd(engine::Node* node) override {
        ++ends;
        endNode = node;
    }
    int starts = 0, ends = 0;
    engine::Node* endNode = nullptr;
};

// Answers as told and notes who was asked, with which node.
struct RecordingListener : IListenerListTools {
    // The log is held by reference, so it must outlive the listener. Listeners given the same
    // vector write their ids into it in the order they are asked.
    RecordingListener(std::vector<int>& log, int id, bool takes) : log(log), id(id), takes(takes) {}
    bool onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) override {
        log.push_back(id);
        lastNode = node;
        lastTool = toolId;
        return takes;
    }
    std::vector<int>& log;
    int id;
    bool takes;
    // Starts as a non-null marker, so a test can tell "asked with a null node" from "never asked".
    // It may be compared but never dereferenced before the first call.
    engine::Node* lastNode = reinterpret_cast<engine::Node*>(1);
    std::string lastTool;
};

class ListToolsTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        enterRoom("hall");
    }
    // Looked up on each call because entering another room registers another bar. The pointer is
    // dereferenced unchecked, so this is valid only while a room has its bar registered.
    ListTools& bar() { return *RegistryComponent::Instance().getListTools(); }
    // Gives a new vector each time; call it again after a tool is found or used, since a kept
    // result would still list the old cells.
    std::vector<std::shared_ptr<engine::Node>> cells() { return bar().getListView()->getItems(); }
    // The picture is the cell's first child. A missing cell or child throws through at(), while a
    // child that is no Sprite gives null.
    engine::Sprite* picture(size_t cell) {
        return dynamic_cast<engine::Sprite*>(cells().at(cell)->getChildren().at(0).get());
    }
    // The copy that follows the finger hangs beside the list view, under the same parent, and not
    // inside the cell. The result is null when the bar has no such tool.
    engine::Node* copyOf(const std::string& toolId) {
        return bar().getListView()->getParent()->getChildByName(ListTools::kCopyPrefix + toolId);
    }
    static void found(const std::string& toolId) { services().getToolService()->onFound(toolId); }
    static std::shared_ptr<ToolItem> tool(const std::string& toolId) {
        return services().getToolService()->getToolItemByID(toolId);
    }
    // Opens the box window and gives it a tool slot waiting for the key (held here, as a puzzle holds it).
    void openBoxWindowWaitingForTheKey() {
        // The window has to be open first, because the slot is built around its node. These checks
        // do not stop the helper, so a failed tap still runs the lines below.
        EXPECT_TRUE(h().tap("zone_box"));
        window = h().find("box_window");
        EXPECT_NE(window, nullptr);
        auto step = std::make_shared<DependencyStrategyApplyToolsAndGetOtherTool>();
        // depId names the flag that is set when the step is done, and toolId the tool that the
        // slot takes.
        step->depId = "box_key_done";
        step->toolId = "key";
        step->animation = "anim/use_key";
        step->sound = "sound/click.mp3";
        slot = std::make_shared<ListenerListTools>(window, animation, step);
        RegistryComponent::Instance().addListenerToListTools(slot);
    }

    std::shared_ptr<AnimationRecorder> animation = std::make_shared<AnimationRecorder>();
    engine::Node* window = nullptr;
    std::shared_ptr<ListenerListTools> slot;
};

TEST_F(ListToolsTest, EmptyInventoryGivesAnEmptyBar) {
    ASSERT_NE(bar().getListView(), nullptr);
    EXPECT_TRUE(cells().empty());
    // This shared parent is also where copyOf looks for the copies.
    EXPECT_EQ(bar().getListView()->getParent(), h().find("interface"));
}

TEST_F(ListToolsTest, FoundToolTakesItsPlaceInToolsFileOrder) {
    // The rope is found first but comes after the key in the tools file, so finding the key must
    // push it from cell 0 to cell 1.
    found("rope");
    ASSERT_EQ(cells().size(), 1u);
    found("key");
    ASSERT_EQ(cells().size(), 2u);
    EXPECT_EQ(picture(0)->getTextureName(), "tools/key.png");
    EXPECT_EQ(picture(1)->getTextureName(), "tools/rope.png");
    EXPECT_FLOAT_EQ(picture(0)->getScale(), ListTools::kPictureScale);
    EXPECT_EQ(picture(0)->getLocalZOrder(), ListTools::kPictureZOrder);
    // The cell unit is anchor.png (40 x 30) times 0.8.
    EXPECT_EQ(cells()[0]->getContentSize(), (engine::Size{2.f * 32.f, 1.2f * 24.f}));
    // The copy exists from the moment the tool is in the bar and stays hidden until a drag begins.
    ASSERT_NE(copyOf("key"), nullptr);
    EXPECT_FALSE(copyOf("key")->isVisible());
}

TEST_F(ListToolsTest, RequiredToolDroppedAnywhereWhileItsWindowIsOpenIsUsed) {
    found("key");
    openBoxWindowWaitingForTheKey();
    // Listeners are handed a node and a tool id but no drop point, so this position needs no
    // relation to the window.
    h().dragFromTo(engine::testing::Harness::centerOf(picture(0)), engine::Vec2{1200.f, 600.f});

    EXPECT_EQ(animation->starts, 1);
    EXPECT_TRUE(flag("box_key_done"));
    EXPECT_FALSE(services().getToolService()->canApply("key"));
    EXPECT_TRUE(cells().empty()) << "the used key leaves the bar";
    EXPECT_EQ(copyOf("key"), nullptr);
    // The played node is a child of the window, named after the last part of the animation path:
    // "anim/use_key" gives "use_key_anim".
    engine::Node* played = window->getChildByName("use_key_anim");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getLocalZOrder(), ListenerListTools::kAnimationLocalZOrder);
    EXPECT_TRUE(played->isVisible());
    EXPECT_EQ(h().audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/click.mp3"), 1u);

    // Flag, bar and sound change on the release itself; only the end of the animation needs time
    // to pass. The listener is then given the window, not the played node.
    h().advance(1.f);
    EXPECT_EQ(animation->ends, 1);
    EXPECT_EQ(animation->endNode, window);
    EXPECT_FALSE(played->isVisible());
}

TEST_F(ListToolsTest, WrongToolSpringsBackWithTheRefusalMessage) {
    found("rope");
    openBoxWindowWaitingForTheKey();
    // Sprite and position are noted before the drag, so the checks below can tell the same picture
    // put back from a newly built one.
    engine::Sprite* rope = picture(0);
    const engine::Vec2 home = rope->getPosition();
    h().dragFromTo(engine::testing::Harness::centerOf(rope), engine::Vec2{1200.f, 600.f});

    EXPECT_TRUE(h().isShown("frame_rame"));
    EXPECT_EQ(h().textOf("frame_rame.txt"), "NO THAT IS NOT APPROPRIATE");
    ASSERT_EQ(cells().size(), 1u);
    EXPECT_EQ(picture(0), rope);
    EXPECT_EQ(rope->getPosition(), home);
    EXPECT_TRUE(rope->isVisible());
    EXPECT_EQ(rope->getOpacity(), 255);
    EXPECT_FALSE(copyOf("rope")->isVisible());
    EXPECT_EQ(animation->starts, 0);
    EXPECT_FALSE(flag("box_key_done"));
}

TEST_F(ListToolsTest, ToolThatOpensAZoneIsPressedNotDragged) {
    found("Box");
    found("lamp");
    std::vector<int> log;
    auto recorder = std::make_shared<RecordingListener>(log, 1, false);
    bar().addListener(recorder);

    // "lamp" names a zone no zone of the room has: its press goes to the listeners with the picture.
    engine::Sprite* lamp = picture(1);
    // A press hands over the cell's own picture, whereas a release after a drag hands over the
    // copy.
    ASSERT_TRUE(h().tap(lamp));
    EXPECT_EQ(recorder->lastNode, lamp);
    EXPECT_EQ(recorder->lastTool, "lamp");
    EXPECT_FALSE(CacheWindow::Instance().isOpen());

    engine::Sprite* box = picture(0);
    // The press at the start of this drag already opens the zone, so the movement that follows
    // must neither dim the picture nor show the copy.
    h().dragFromTo(engine::testing::Harness::centerOf(box), engine::Vec2{1200.f, 600.f});
    h().step();
    EXPECT_TRUE(h().isShown("box_window")) << "the press opened the zone named by the tool";
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FALSE(copyOf("Box")->isVisible());
    EXPECT_EQ(log.size(), 1u) << "the opened zone took the press, nobody else was asked";
}

TEST_F(ListToolsTest, ListenersAreAskedInOrderAndAtMostOneTakesARelease) {
    found("key");
    std::vector<int> log;
    auto first = std::make_shared<RecordingListener>(log, 1, false);
    auto second = std::make_shared<RecordingListener>(log, 2, true);
    auto third = std::make_shared<RecordingListener>(log, 3, true);
    {
        // Expires at the end of the block. As it was added first, a 9 would lead the log if it
        // were still asked.
        auto gone = std::make_shared<RecordingListener>(log, 9, true);
        bar().addListener(gone);
    }
    bar().addListener(first);
    bar().addListener(second);
    bar().addListener(third);
    // Still counts the expired listener, because dropping happens during the release. Taking the
    // difference leaves room for listeners the room itself has added.
    const size_t before = bar().getListenerCount();

    h().dragFromTo(engine::testing::Harness::centerOf(picture(0)), engine::Vec2{700.f, 600.f});
    // The first refuses, the second takes the tool, and so the third is not asked.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(second->lastNode, copyOf("key")) << "a release offers the dragged copy";
    EXPECT_EQ(bar().getListenerCount(), before - 1) << "the destroyed listener is dropped";
    EXPECT_FALSE(copyOf("key")->isVisible());
}

TEST_F(ListToolsTest, ProgrammaticUseOffersTheToolWithoutANode) {
    found("key");
    std::vector<int> log;
    auto recorder = std::make_shared<RecordingListener>(log, 1, false);
    // Added before the slot, so it is asked first, and its refusal lets the offer go on to the
    // slot.
    bar().addListener(recorder);
    openBoxWindowWaitingForTheKey();

    bar().tryUseProgrammatically(tool("key"));
    // Null here means it was really asked, since the field starts as non-null.
    EXPECT_EQ(recorder->lastNode, nullptr);
    EXPECT_EQ(animation->starts, 1);
    EXPECT_TRUE(flag("box_key_done"));
    EXPECT_FALSE(services().getToolService()->canApply("key"));
    EXPECT_NE(window->getChildByName("use_key_anim"), nullptr);

    bar().tryUseProgrammatically(nullptr);  // nothing to offer
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ListToolsTest, CancelledDragPutsTheToolBack) {
    found("key");
    engine::Sprite* key = picture(0);
    const engine::Vec2 home = key->getPosition();
    const engine::Vec2 start = engine::testing::Harness::centerOf(key);
    // The touch is driven step by step because the state in the middle of the drag is checked too,
    // and because it must finish with a cancel instead of a release. The three calls share touch
    // id 1.
    h().touchDown(1, start);
    h().touchMove(1, start + engine::Vec2{40.f, 200.f});
    EXPECT_EQ(key->getOpacity(), ListTools::kDraggedOpacity);
    EXPECT_TRUE(copyOf("key")->isVisible());
    h().touchCancel(1);
    EXPECT_EQ(key->getPosition(), home);
    EXPECT_EQ(key->getOpacity(), 255);
    EXPECT_FALSE(copyOf("key")->isVisible());
}

TEST_F(ListToolsTest, StepWithoutPlayableAnimationEndsAtOnce) {
    found("key");
    EXPECT_TRUE(h().tap("zone_box"));
    engine::Node* box = h().find("box_window");
    auto step = std::make_shared<DependencyStrategyApplyToolsAndGetOtherTool>();
    step->depId = "done";
    step->toolId = "key";
    step->animation = "anim/no_such_animation";
    // Called directly and not registered with the bar, so a local object is enough. Start and end
    // are both reported within the one call, with no time advanced.
    ListenerListTools silent(box, animation, step);
    EXPECT_TRUE(silent.onTouchAndReturnTrueIfWillHandle(nullptr, "key"));
    EXPECT_EQ(animation->starts, 1);
    EXPECT_EQ(animation->ends, 1);
    EXPECT_TRUE(flag("done"));
}

}  // namespace

namespace {

TEST_F(ListToolsTest, ToolPuzzleWindowTakesItsToolFromTheBar) {
    found("rope");
    found("key");
    ASSERT_TRUE(h().tap("zone_chest"));
    ASSERT_TRUE(h().isShown("chest_window"));
    ASSERT_TRUE(h().tap("chest_window.rope_btn"));
    // The flag "rope" belongs to the button and is separate from the tool "rope", which has
    // already been found above.
    EXPECT_FALSE(flag("rope")) << "the puzzle's button waits for its step";

    // Cell 0 is the key although the rope was found first, because the bar follows the order of
    // the tools file.
    h().dragFromTo(engine::testing::Harness::centerOf(picture(0)), engine::Vec2{900.f, 650.f});
    EXPECT_TRUE(flag("chest_key"));
    ASSERT_EQ(cells().size(), 1u) << "the key is used; the rope is left";
    EXPECT_EQ(picture(0)->getTextureName(), "tools/rope.png");

    h().advance(1.f);  // the step's animation ends
    ASSERT_TRUE(h().tap("chest_window.rope_btn"));
    EXPECT_TRUE(flag("rope"));
}

}  // namespace
