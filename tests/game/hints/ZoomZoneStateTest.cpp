/*
 * Tests the shared record of close-up zones and the initializer that runs a hint executor on an
 * open window. For each zone the record holds its initializer weakly and its executor strongly,
 * beside the state of the current window, which can be cleared separately. An initializer receives
 * its window root in onInit and gives it up in onDestroy, and it runs executors only between the
 * two. The record is a singleton, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "hints/FieldInitializerForHintImpl.h"
#include "hints/ZoomZoneState.h"

namespace {

// Counts its runs and keeps the last root as a bare pointer, for comparing only, since the node
// may be gone by then.
class CountingExecutor : public IExecutorHint {
public:
    void executeHint(engine::Node* windowRoot) override {
        ++count;
        lastRoot = windowRoot;
    }
    int count = 0;
    engine::Node* lastRoot = nullptr;
};

class ZoomZoneStateTest : public ::testing::Test {
protected:
    void SetUp() override { ZoomZoneState::Instance().reset(); }
    void TearDown() override { ZoomZoneState::Instance().reset(); }
    ZoomZoneState& state = ZoomZoneState::Instance();
};

TEST_F(ZoomZoneStateTest, ZoneBuildingItsWindowAgainReplacesItsHintInitializer) {
    std::shared_ptr<FieldInitializerForHint> firstVisit =
        state.createFieldInitializerByZoomZoneID("chest", TypeStrategy::COMMON);
    // The first initializer is still alive here, so the newer one must win by replacing it, not by
    // filling an expired entry.
    std::shared_ptr<FieldInitializerForHint> secondVisit =
        state.createFieldInitializerByZoomZoneID("chest", TypeStrategy::COMMON);
    EXPECT_EQ(state.getHintInitializer("chest"), secondVisit);
    // The older initializer dies after its successor is recorded. A cleanup that went by the zone
    // id alone would remove the successor's entry here.
    firstVisit.reset();
    EXPECT_EQ(state.getHintInitializer("chest"), secondVisit);

    secondVisit.reset();
    // An entry outlives its initializer, so a true answer from hasHintInitializer does not promise
    // a non-null pointer from getHintInitializer.
    EXPECT_TRUE(state.hasHintInitializer("chest"));
    EXPECT_EQ(state.getHintInitializer("chest"), nullptr) << "the record holds the initializer weakly";
    EXPECT_FALSE(state.hasHintInitializer("door"));
}

TEST_F(ZoomZoneStateTest, InstalledExecutorStaysUntilAnEmptyOneReplacesIt) {
    auto executor = std::make_shared<CountingExecutor>();
    state.setHintExecutor("chest", executor);
    // The result is dropped, so this initializer dies at once; the installed executor does not
    // depend on it.
    state.createFieldInitializerByZoomZoneID("chest", TypeStrategy::COMMON);  // a later visit of the room
    EXPECT_EQ(state.getHintExecutor("chest"), executor);

    // Null is stored as a value and does not erase the entry: hasHintExecutor still says true,
    // unlike for "door", which was never set.
    state.setHintExecutor("chest", nullptr);
    EXPECT_TRUE(state.hasHintExecutor("chest"));
    EXPECT_EQ(state.getHintExecutor("chest"), nullptr);
    EXPECT_FALSE(state.hasHintExecutor("door"));
}

TEST_F(ZoomZoneStateTest, HintInitializerRunsExecutorsOnlyWhileItsWindowIsOpen) {
    FieldInitializerForHintImpl initializer;
    auto executor = std::make_shared<CountingExecutor>();
    std::shared_ptr<engine::Node> root = engine::Node::create();

    // An executor handed over while the window is closed is dropped, not queued: after onInit the
    // count reaches 1, not 2.
    initializer.setExecutorHintAndExecute(executor);
    EXPECT_EQ(executor->count, 0) << "closed window";

    initializer.onInit(root.get());
    // Null is allowed with the window open and runs nothing.
    initializer.setExecutorHintAndExecute(nullptr);
    initializer.setExecutorHintAndExecute(executor);
    EXPECT_EQ(executor->count, 1);
    EXPECT_EQ(executor->lastRoot, root.get());

    initializer.onDestroy(root.get());
    initializer.setExecutorHintAndExecute(executor);
    EXPECT_EQ(executor->count, 1);

    initializer.onInit(root.get());
    // This drops the node's last owner without a call to onDestroy, so the initializer has to
    // notice by itself that its root has expired.
    root.reset();
    initializer.setExecutorHintAndExecute(executor);
    EXPECT_EQ(executor->count, 1) << "content gone with its scene";
}

TEST_F(ZoomZoneStateTest, LocationSceneResetKeepsExecutorsAndInitializers) {
    // Kept in a local because the record alone would let it expire before the last check.
    auto initializer = state.createFieldInitializerByZoomZoneID("chest", TypeStrategy::BOSS);
    state.setHintExecutor("chest", std::make_shared<CountingExecutor>());
    state.setOpen(true);
    state.setZoomZoneId("chest");
    // BOSS differs from the COMMON that a reset brings back, so the check can tell that the type
    // was cleared.
    state.setType(TypeStrategy::BOSS);

    state.resetWindowState();
    EXPECT_FALSE(state.isOpen());
    EXPECT_EQ(state.getZoomZoneId(), "");
    EXPECT_EQ(state.getType(), TypeStrategy::COMMON);
    EXPECT_NE(state.getHintExecutor("chest"), nullptr);
    EXPECT_EQ(state.getHintInitializer("chest"), initializer);
}

}  // namespace
