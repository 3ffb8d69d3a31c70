// What the desktop's cursor asks as the mouse moves: would a tap here press something? The touch
// dispatcher answers from the hit tests a real touch goes through, so the hand shows over a room's zones,
// the bag's tools and the menus' buttons, and the arrow over the bare picture, over what was taken away,
// and over everything behind a menu's dimmed background.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "game/support/DemoGame.h"
#include "game/support/ScreenReading.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"

namespace {

class TapTargets : public game_test::DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        if (HasFatalFailure()) return;
        enterRoom("zero");
        h.advance(6.5f);  // the room's opening hint has come and gone
    }
    static bool pressesAt(engine::Vec2 world) {
        engine::Director& d = engine::Director::instance();
        return d.getEventDispatcher().wouldPressAt(d.getRunningScene(), world);
    }
    bool pressesOn(const std::string& path) const {
        engine::Node* node = h.find(path);
        EXPECT_NE(node, nullptr) << path;
        return node && pressesAt(engine::testing::Harness::centerOf(node));
    }
};
}  // namespace

TEST_F(TapTargets, ZonesToolsAndButtonsPressTheBarePictureAndWhatWasTakenDoNot) {
    // The bare wall between the library door, the clock, the portrait and the matches.
    engine::Node* room = h.find("zero_room");
    ASSERT_NE(room, nullptr);
    const engine::Vec2 bare = room->convertToWorldSpace({760.f, 480.f});
    const engine::Director& d = engine::Director::instance();
    ASSERT_TRUE((engine::Rect{d.getVisibleOrigin(), d.getVisibleSize()}.containsPoint(bare)));
    EXPECT_FALSE(pressesAt(bare));

    for (const char* zone : {"hall_candles", "hall_clock", "hall_door_library", "hall_matches"})
        EXPECT_TRUE(pressesOn(zone)) << zone;
    EXPECT_TRUE(pressesOn("interface_1.hint"));
    EXPECT_TRUE(pressesOn("btn_menu"));

    const engine::Vec2 matches = engine::testing::Harness::centerOf(h.find("hall_matches"));
    ASSERT_TRUE(h.tap("hall_matches"));
    h.advance(2.0f);
    EXPECT_FALSE(pressesAt(matches)) << "the matches were taken: only the picture is left there";
    engine::Node* tool = game_test::toolInBar("matches");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(pressesAt(engine::testing::Harness::centerOf(tool))) << "a tool in the bag";
    const engine::Rect bar =
        RegistryComponent::Instance().getListTools()->getListView()->getWorldBoundingBox();
    ASSERT_LT(tool->getWorldBoundingBox().getMaxX(), bar.getMaxX() - 10.f);
    EXPECT_FALSE(pressesAt({bar.getMaxX() - 5.f, bar.getMidY()})) << "the bag's empty end only scrolls";
}

TEST_F(TapTargets, BehindAMenusDimmedBackgroundNothingPresses) {
    // The HUD's corner and the library door lie beside the menu's panel, under its dimmed screen.
    const engine::Vec2 hint = engine::testing::Harness::centerOf(h.find("interface_1.hint"));
    const engine::Vec2 door = engine::testing::Harness::centerOf(h.find("hall_door_library"));
    ASSERT_TRUE(pressesAt(hint));
    ASSERT_TRUE(pressesAt(door));
    h.pressKey(engine::Director::Key::Back);
    ASSERT_TRUE(h.isShown("pause_menu"));
    EXPECT_FALSE(pressesAt(hint));
    EXPECT_FALSE(pressesAt(door));
    EXPECT_TRUE(pressesOn("btn_resume"));
    EXPECT_FALSE(pressesOn("txt_title")) << "a title is only words";
}

TEST_F(TapTargets, AZoneOfAnOpenCloseUpsRoomPressesNothing) {
    ASSERT_TRUE(h.tap("hall_candles"));
    h.advance(0.5f);
    EXPECT_TRUE(pressesOn("close"));
    engine::Node* clock = h.find("hall_clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(pressesAt(engine::testing::Harness::centerOf(clock)));
}
