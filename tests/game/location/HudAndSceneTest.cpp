/*
 * Enters rooms of the test content and checks what surrounds play: the back and menu buttons, the
 * background timeline, the registered components, the timer and the music. Taps go through the
 * harness, and time is moved on by hand to get past fades and animations. The back buttons depend
 * on a shared history of rooms, which has to be filled before a room is entered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LocationTestSupport.h"
#include "app/GlobalTimer.h"
#include "app/ITimer.h"
#include "location/InterfaceLocationPart.h"
#include "scenes/MenuScene.h"

namespace {

using location_test::LocationTest;

// A reference to the live history, so assigning to it changes what the next room finds.
std::deque<std::string>& history() {
    return HistoryServiceImplSingletonImpl::getInstance().stack();
}

TEST_F(LocationTest, BackButtonsAreHiddenInTheFirstRoom) {
    enterRoom("hall");
    ASSERT_NE(h().find("back"), nullptr);
    EXPECT_FALSE(h().isShown("back"));
    EXPECT_FALSE(h().isShown("back_duplicate"));
    EXPECT_EQ(RegistryComponent::Instance().getBackBtn(), h().find("back"));
}

TEST_F(LocationTest, EitherBackButtonReturnsToThePreviousRoom) {
    for (const char* button : {"back", "back_duplicate"}) {
        SCOPED_TRACE(button);
        // One earlier room is put in for each button, since the previous round has used its entry
        // up.
        history().assign({"hall"});
        enterRoom("looping");
        EXPECT_TRUE(h().isShown("back"));
        EXPECT_TRUE(h().isShown("back_duplicate"));
        ASSERT_TRUE(h().tap(button));
        // Long enough for the change of rooms to finish before the running room is asked for.
        h().advance(1.5f);
        EXPECT_EQ(runningGameScene()->getLocationData().id, "hall");
        // Going back takes the entry out and does not add the room just left.
        EXPECT_TRUE(history().empty());
    }
}

TEST_F(LocationTest, HintPositionIsZeroUntilTheHintButtonIsBound) {
    // Never initialised, so it shows the values that hold before any layout is bound.
    InterfaceLocationPart hud(LocationDesc::kInterfaceLayout);
    EXPECT_EQ(hud.getPosHint(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(hud.getLayerGame(), nullptr);
    EXPECT_EQ(hud.getLayerCtrl(), nullptr);

    enterRoom("hall");
    const auto& shown = runningGameScene()->getLocationDesc()->getInterface();
    EXPECT_EQ(shown->getPosHint(), (engine::Vec2{1400.f, 720.f}));
    EXPECT_EQ(shown->getLayerGame(), h().find("interface"));
    EXPECT_FALSE(h().isShown("interface_ho")) << "the search panel waits for a search";
}

TEST_F(LocationTest, MenuButtonFadesToTheMenuInThreeTenthsOfASecond) {
    enterRoom("hall");
    ASSERT_TRUE(h().tap("btn_menu"));
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    // The fade lasts 0.3 seconds and changes scenes halfway, at 0.15. At 0.1 the room is still
    // running; another 0.25 makes 0.35, past the end.
    h().advance(0.1f);
    EXPECT_NE(runningGameScene(), nullptr) << "the room shows until half the fade";
    h().advance(0.25f);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_NE(h().findOfType<MenuScene>(), nullptr);
    EXPECT_EQ(RegistryComponent::Instance().getListTools(), nullptr) << "the menu forgets the room's bar";
}

TEST_F(LocationTest, RoomWithoutBackgroundTimelineRunsNone) {
    GameScene* scene = enterRoom("hall");
    EXPECT_EQ(scene->getRoomNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(LocationTest, BackgroundTimelinePlaysOnceOrLoopsAsTheRoomSays) {
    struct Case {
        const char* room;
        float starXAfterOneAndAHalfSeconds;
    };
    // The timeline moves "star" from x 0 to 100 in one second.
    for (const Case& c : {Case{"plain", 100.f}, Case{"looping", 50.f}}) {
        SCOPED_TRACE(c.room);
        GameScene* scene = enterRoom(c.room);
        EXPECT_EQ(scene->getRoomNode()->getNumberOfRunningActions(), 1u);
        h().advance(1.5f);
        // After 1.5 seconds a single run rests at 100, while a loop is halfway through its second
        // round at 50. The tolerance of 10 covers the size of a frame.
        EXPECT_NEAR(h().find("star")->getPosition().x, c.starXAfterOneAndAHalfSeconds, 10.f);
    }
}

TEST_F(LocationTest, RoomThatResetsHistoryLeavesNoWayBack) {
    // Two rooms are put in, so an empty history means that all of it was cleared and not just the
    // last entry.
    history().assign({"hall", "search"});
    enterRoom("plain");
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(h().isShown("back"));
}

TEST_F(LocationTest, EnteringASecondRoomDropsTheFirstRoomsComponents) {
    enterRoom("hall");
    RegistryComponent& registry = RegistryComponent::Instance();
    ASSERT_EQ(registry.getComponentCount(), 1u);
    EXPECT_EQ(registry.getComponents()[0]->getComponent(),
              runningGameScene()->getLocationDesc()->getComponentZoom());
    auto firstBar = registry.getListTools();

    enterRoom("looping");
    // Still one component: the second room's replaces the first room's and does not join it.
    ASSERT_EQ(registry.getComponentCount(), 1u);
    EXPECT_EQ(registry.getComponents()[0]->getComponent(),
              runningGameScene()->getLocationDesc()->getComponentZoom());
    EXPECT_NE(registry.getListTools(), firstBar);
    EXPECT_EQ(registry.getGameLayer(), runningGameScene()->getRoomNode());
}

TEST_F(LocationTest, RoomDrivesTheGlobalTickAndItsMusic) {
    struct Counter : ITimer {
        void onTick(float) override { ++ticks; }
        int ticks = 0;
    };
    auto counter = std::make_shared<Counter>();
    GlobalTimer::Instance().addTimer(counter);
    enterRoom("hall");
    // The timer ticks once a second; the extra 0.05 keeps the third tick from hanging on rounding
    // and stays well short of a fourth.
    h().advance(3.05f);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_EQ(h().audio().backgroundMusic(), "sound/hall.mp3");
}

}  // namespace
