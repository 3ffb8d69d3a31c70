/*
 * Drives a room's pan-and-zoom layer with simulated fingers and checks its position, scale, tap
 * count and number of tracked touches. The fixture puts the layer into a running scene with a
 * picture exactly as large as the screen, so at scale s the position may range from size * (1 - s)
 * to 0 on each axis. Gestures go through the harness to the layer, and the tap listener counts
 * those that ended as taps. Holding the layer makes it ignore touches until it is released.
 */
#include <gtest/gtest.h>

#include "app/TouchEventManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "location/PanZoomLayer.h"

namespace {
constexpr float kW = 1480.f, kH = 688.f;
// The layer's default maximum of 2.5 times the two factors applied in the constructor below, which
// makes 1.5075.
constexpr float kRoomMaxScale = 2.5f * 0.9f * 0.67f;

// A room's pan-and-zoom layer, configured as the location scene configures it, in a running scene.
class PanZoom : public ::testing::Test {
protected:
    PanZoom() {
        // The touch manager is a process-wide singleton, so events or a touch lock left by an
        // earlier test would otherwise leak into this one.
        TouchEventManager::getInstance().clearEvents();
        TouchEventManager::getInstance().setIsCanTouch(true);
        auto scene = engine::Scene::create();
        auto created = PanZoomLayer::create();
        created->SetMaxScale(created->GetMaxScale() * 0.9f * 0.67f);
        scene->addChild(created);
        created->setContentSize({kW, kH});
        created->SetPanBoundsRect({-kW, -kH, kW, kH});
        created->setTapListener([this] { ++taps; });
        layer = created.get();
        engine::Director::instance().runWithScene(scene);
    }
    void scaleTo(float s) { layer->setScale(s, 0.f); }
    float x() const { return layer->getPosition().x; }
    float y() const { return layer->getPosition().y; }

    // A member, and so constructed before the constructor body uses the director. The running
    // scene owns the layer; the raw pointer below merely refers to it.
    engine::testing::Harness h;
    PanZoomLayer* layer = nullptr;
    int taps = 0;
};
}  // namespace

TEST_F(PanZoom, StartsTransparentAnchoredAtTheCornerWithTheRoomsLimits) {
    EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0.f, 0.f}));
    // It draws nothing itself, and what it carries is drawn at full opacity.
    auto picture = engine::LayerColor::create(engine::Color4B{10, 20, 30, 255}, kW, kH);
    layer->addChild(picture);
    engine::Director::instance().drawScene();
    const auto& commands = engine::Director::instance().lastFrame().commands;
    // The one command is the child's picture; a second one would mean that the layer draws
    // something itself.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().color.a, 255);
    EXPECT_FLOAT_EQ(layer->GetMaxScale(), kRoomMaxScale);
    EXPECT_FLOAT_EQ(layer->GetMinScale(), 1.f);
}

TEST_F(PanZoom, TheScaledPictureAlwaysCoversTheScreen) {
    h.dragFromTo({700, 300}, {500, 100});
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{0.f, 0.f})) << "at scale 1 the picture cannot move";

    scaleTo(1.5f);
    h.dragFromTo({1000, 300}, {200, 300}, 20);  // would put x at -800
    // At scale 1.5 the picture is 2220 wide on a screen of 1480, so x stops at 1480 - 2220 = -740;
    // going further would bare the right edge.
    EXPECT_FLOAT_EQ(x(), -740.f);
    h.dragFromTo({200, 300}, {1400, 300}, 20);  // would put x at +20 and beyond
    EXPECT_FLOAT_EQ(x(), 0.f);
    h.dragFromTo({300, 100}, {300, 700}, 10);
    EXPECT_FLOAT_EQ(y(), 0.f);
    h.dragFromTo({300, 700}, {300, 50}, 10);
    // 688 * (1 - 1.5) = -344, although the finger travelled 650.
    EXPECT_FLOAT_EQ(y(), kH * (1.f - 1.5f));
}

TEST_F(PanZoom, PinchingStopsAtTheScaleLimitsAndALimitMovesNothing) {
    h.pinch({740, 344}, 100.f, 400.f);
    EXPECT_FLOAT_EQ(layer->getScale(), kRoomMaxScale);
    // Centred in its range so that nothing is clamped: a pinch at the limit leaves it where it is.
    layer->setPosition(kW * (1.f - kRoomMaxScale) * 0.5f, kH * (1.f - kRoomMaxScale) * 0.5f);
    // About (-375.6, -174.6), the middle of the ranges -751.1..0 and -349.2..0.
    const engine::Vec2 before = layer->getPosition();
    h.pinch({740, 344}, 100.f, 300.f);
    EXPECT_FLOAT_EQ(layer->getScale(), kRoomMaxScale);
    EXPECT_NEAR(x(), before.x, 1e-3f);
    EXPECT_NEAR(y(), before.y, 1e-3f);

    // The fingers close to an eighth of their distance, but the scale stops at 1, where (0, 0) is
    // the one position that covers the screen.
    h.pinch({740, 344}, 400.f, 50.f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.f);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(taps, 0) << "a pinch is no tap";
}

TEST_F(PanZoom, PinchingZoomsAboutTheFingers) {
    scaleTo(1.2f);
    layer->setPosition(-100.f, -50.f);
    const engine::Vec2 centre{600.f, 300.f};
    const engine::Vec2 underFingers = layer->convertToNodeSpace(centre);
    // The distance grows by 230 / 200 = 1.15, so the scale heads for about 1.38 and stays clear of
    // the limit of 1.5075, where the zoom would be cut short.
    h.pinch(centre, 200.f, 230.f, 6);
    EXPECT_GT(layer->getScale(), 1.2f);
    EXPECT_LT(layer->getScale(), kRoomMaxScale);
    const engine::Vec2 after = layer->convertToNodeSpace(centre);
    // The picture point under the fingers starts near (583.3, 291.7), from (600 + 100) / 1.2 and
    // (300 + 50) / 1.2, and must stay there within 3 units.
    EXPECT_NEAR(after.x, underFingers.x, 3.f);
    EXPECT_NEAR(after.y, underFingers.y, 3.f);
}

TEST_F(PanZoom, ATinyStepStillCountsAsATap) {
    scaleTo(1.5f);
    layer->setPosition(-300.f, -100.f);
    h.touchDown(0, {500, 300});
    h.touchMove(0, {500.3f, 300});
    EXPECT_NEAR(x(), -299.7f, 1e-3f) << "the picture follows the finger";
    h.touchUp(0, {500.3f, 300});
    EXPECT_EQ(taps, 1);

    h.dragFromTo({500, 300}, {560, 300}, 3);
    EXPECT_EQ(taps, 1) << "a real drag is no tap";
    EXPECT_EQ(TouchEventManager::getInstance().size(), 0u) << "the end of a gesture empties the queue";
}

TEST_F(PanZoom, WhileHeldTouchesAreIgnoredAndNotTracked) {
    scaleTo(1.5f);
    layer->setPosition(-300.f, -100.f);
    layer->Holding();
    h.touchDown(0, {500, 300});
    EXPECT_EQ(layer->trackedTouchCount(), 0u);
    h.touchMove(0, {400, 300});
    EXPECT_FLOAT_EQ(x(), -300.f);
    layer->UnHolding();
    h.touchMove(0, {300, 300});
    EXPECT_FLOAT_EQ(x(), -300.f) << "a touch that began while held stays untracked";
    h.touchUp(0, {300, 300});
    EXPECT_EQ(taps, 0);

    // A finger that began unheld and ended while held is not left behind as a ghost second finger.
    h.touchDown(1, {500, 300});
    layer->Holding();
    h.touchUp(1, {500, 300});
    layer->UnHolding();
    h.touchDown(2, {500, 300});
    h.touchMove(2, {450, 300});
    // Were finger 1 still tracked, this move would count as half of a pinch. As a lone finger it
    // pans by -50, from -300 to -350.
    EXPECT_FLOAT_EQ(x(), -350.f);
    EXPECT_EQ(layer->trackedTouchCount(), 1u);
}

TEST_F(PanZoom, OnlyTheFirstTwoFingersPinch) {
    scaleTo(1.2f);
    h.touchDown(0, {600, 300});
    h.touchDown(1, {800, 300});
    h.touchDown(2, {700, 500});
    EXPECT_EQ(layer->trackedTouchCount(), 3u);
    const engine::Vec2 before = layer->getPosition();
    // The third finger is tracked, but moving it neither pans nor scales; finger 1 below widens
    // the pair from 200 to 300 and does scale.
    h.touchMove(2, {700, 650});
    EXPECT_FLOAT_EQ(layer->getScale(), 1.2f);
    EXPECT_EQ(layer->getPosition(), before);
    h.touchMove(1, {900, 300});
    EXPECT_GT(layer->getScale(), 1.2f);
    for (int id : {0, 1, 2}) h.touchUp(id, {700, 300});
    EXPECT_EQ(layer->trackedTouchCount(), 0u);
}

TEST_F(PanZoom, FingersOnOnePointOrCancelledTouchesDoNoHarm) {
    scaleTo(1.2f);
    h.touchDown(0, {600, 300});
    h.touchDown(1, {600, 300});
    h.touchMove(0, {650, 300});  // no distance before the step: it pans, it cannot scale
    // A ratio of new to old distance would divide by 0 here, so the scale has to stay as it was.
    EXPECT_FLOAT_EQ(layer->getScale(), 1.2f);
    // Cancelling drops the finger from tracking just as lifting does, but must not be reported as
    // a tap.
    h.touchCancel(0);
    h.touchCancel(1);
    EXPECT_EQ(layer->trackedTouchCount(), 0u);
    EXPECT_EQ(taps, 0);
}
