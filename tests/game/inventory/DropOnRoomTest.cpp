// A tool dropped where nothing takes it: on the room the player is told so; back on the bar it is only put
// back.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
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

// Starts each test in the hall with the matches already picked up, the opening hint over and the
// sound record holding only what came after it.
class DropOnRoom : public game_test::DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the room is entered.
        if (HasFatalFailure()) return;
        enterRoom("zero");
        h.advance(6.5f);  // the room's opening hint has come and gone
        // Without this, sounds from entering the room could count towards the one pick-up expected
        // below.
        h.audio().clear();
        ASSERT_TRUE(h.tap("hall_matches"));
        EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/pickup.mp3"), 1u)
            << "a pick-up is heard";
        h.advance(2.0f);
    }
    static engine::Node* matchesInBar() { return game_test::toolInBar("matches"); }
    // A hidden or absent frame reads as an empty string, so "no message" can be compared like any
    // other text.
    std::string message() const {
        return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : std::string();
    }
};
}  // namespace

TEST_F(DropOnRoom, ADropThatDoesNothingSaysSoInThePlayersWords) {
    engine::Node* matches = matchesInBar();
    ASSERT_NE(matches, nullptr);
    // Rules out a message left from before the drop, which would make the check after it
    // meaningless.
    ASSERT_EQ(message(), "");
    h.dragFromTo(engine::testing::Harness::centerOf(matches),
                 engine::testing::Harness::centerOf(h.find("hall_clock")));
    EXPECT_EQ(message(), Translator::Instance().t("NOTHING_HAPPENS_HERE"));
    // If the key had no translation and came back unchanged, the comparison above would still pass
    // with the raw key on the screen.
    EXPECT_NE(Translator::Instance().t("NOTHING_HAPPENS_HERE"), "NOTHING_HAPPENS_HERE");
    EXPECT_NE(matchesInBar(), nullptr) << "the tool goes back to the bar";
}

TEST_F(DropOnRoom, PuttingAToolBackOnTheBarSaysNothing) {
    engine::Node* matches = matchesInBar();
    ASSERT_NE(matches, nullptr);
    const engine::Vec2 home = engine::testing::Harness::centerOf(matches);
    // A move of 20 by 5 is a real drag, but so short that the tool is let go over the bar.
    h.dragFromTo(home, home + engine::Vec2{20.f, 5.f});
    EXPECT_EQ(message(), "");
}

TEST_F(DropOnRoom, ALitCandleLeftInTheCandelabraStaysInTheRoomUntilTaken) {
    ASSERT_TRUE(h.tap("hall_candles"));
    engine::Node* matches = matchesInBar();
    ASSERT_NE(matches, nullptr);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // The drop point is a share of the visible size, half the width and 55 percent of the height,
    // so it follows the screen's dimensions.
    h.dragFromTo(engine::testing::Harness::centerOf(matches), {screen.width * 0.5f, screen.height * 0.55f});
    h.advance(3.0f);
    ASSERT_TRUE(h.tap("close"));
    // Builds the room anew, so what it shows must come from stored state and not from nodes
    // changed during play. The half second lets the new scene take over.
    auto revisit = [&] {
        engine::Director::instance().replaceScene(GameScene::createScene());
        h.advance(0.5f);
    };
    revisit();
    EXPECT_TRUE(h.isShown("hall_candle_mid")) << "the candle the close-up still offers is still in the room";
    EXPECT_TRUE(h.isShown("hall_candle_mid.flame"));

    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_TRUE(h.tap("btn_candle"));
    // The room behind the open close-up loses its candle at once, before any rebuild.
    EXPECT_FALSE(h.isShown("hall_candle_mid"));
    ASSERT_TRUE(h.tap("close"));
    revisit();
    EXPECT_FALSE(h.isShown("hall_candle_mid")) << "taken, it is gone on every later visit";
}

TEST_F(DropOnRoom, AnOpenedDoorShowsOpenOnEveryLaterVisit) {
    // A closed door has no such node at all, so this looks for null and not for a hidden node.
    EXPECT_EQ(h.find("anim_door_library"), nullptr) << "closed before it is opened";
    ASSERT_TRUE(h.tap("hall_door_library"));
    h.advance(2.5f);
    ASSERT_EQ(ServiceProvider::getInstance().getUserService()->getCurrentLocationID(), "first");
    // Two rounds show that building the room once does not use up the door's opened state.
    for (int visit = 0; visit < 2; ++visit) {
        // Going through the door moved the player to "first"; without setting the location back,
        // the new scene would not be the hall.
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("zero");
        engine::Director::instance().replaceScene(GameScene::createScene());
        h.advance(0.5f);
        ASSERT_TRUE(h.isShown("anim_door_library")) << "visit " << visit;
        // The animation node being shown does not prove the door is open; the leaf narrowed to
        // about 0.14 of its width does.
        EXPECT_NEAR(h.find("a_leaf_l")->getScaleX(), 0.14f, 0.01f) << "the leaf swung open";
    }
}
