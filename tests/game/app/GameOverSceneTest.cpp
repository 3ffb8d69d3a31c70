/*
 * Follows a lost game from the service call to the game over scene and out again through its two
 * buttons, and checks the scene that ends the game. loseInFive sets the current room and the
 * history before reporting the loss, since both buttons are judged by the room they lead back to.
 * Time is advanced by hand between steps, because scene changes fade and touches are ignored
 * meanwhile.
 */
#include "AppTestSupport.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "location/GameScene.h"
#include "location/PanZoomLayer.h"
#include "scenes/GameEndScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/MenuScene.h"

using app_test::ShellTest;

namespace {
class GameOver : public ShellTest {
protected:
    // Lost a boss fight in "five", entered from "four".
    void loseInFive() {
        launch();
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("five");
        ServiceProvider::getInstance().getHistoryService()->pushLocationInHistory("four");
        ServiceProvider::getInstance().getGameService()->onLooseGame();
        h.advance(kFadeOver);
        ASSERT_NE(h.findOfType<GameOverScene>(), nullptr);
    }
    // Touches count again once a 1-second fade is over.
    static constexpr float kFadeOver = 1.1f;
    std::string current() { return ServiceProvider::getInstance().getUserService()->getCurrentLocationID(); }
    std::deque<std::string>& stack() { return HistoryServiceImplSingletonImpl::getInstance().stack(); }
};
}  // namespace

TEST_F(GameOver, SaysSoInAScrollingTextInsideAPannableFrame) {
    loseInFive();
    EXPECT_EQ(h.textOf("scroll.txt"), "The shadow caught you.");
    auto* text = dynamic_cast<engine::Text*>(h.find("scroll.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), (engine::Size{780.f, 600.f}));
    EXPECT_EQ(h.textOf("btn_ok"), "Try again");
    EXPECT_EQ(h.textOf("btn_restart"), "Main menu");
    auto* panZoom = h.findOfType<PanZoomLayer>();
    ASSERT_NE(panZoom, nullptr);
    EXPECT_FLOAT_EQ(panZoom->GetMaxScale(), 2.5f * 0.9f * 0.67f);
    EXPECT_EQ(panZoom->getContentSize(), (engine::Size{1480.f, 688.f}));
    // Looks at the latest audio call, so no sound may start after the effects were stopped.
    EXPECT_EQ(h.audio().calls().back().kind, engine::RecordingAudio::CallKind::StopAllEffects);
}

TEST_F(GameOver, ContinueGoesBackToThePreviousRoom) {
    loseInFive();
    h.tap("btn_ok");
    h.advance(0.6f);
    auto* room = h.findOfType<GameScene>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getLocationData().id, "four");
    // Going back uses up the "four" entry, so the same room is not left in the history.
    EXPECT_TRUE(stack().empty());
}

TEST_F(GameOver, MenuMakesThePreviousRoomCurrentSoContinueResumesThere) {
    loseInFive();
    // Set before play_btn is tapped, as that tap is expected to open the room at once, with no
    // time advanced in between.
    ServiceProvider::getInstance().getDbService()->setBooleanByKey("intero_video", true);
    h.tap("btn_restart");
    // Read before time advances: the tap itself must change the current room, not the end of the
    // fade.
    EXPECT_EQ(current(), "four");
    EXPECT_TRUE(stack().empty());
    h.advance(kFadeOver);
    ASSERT_NE(h.findOfType<MenuScene>(), nullptr);
    h.tap("play_btn");
    auto* room = h.findOfType<GameScene>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getLocationData().id, "four");
}

TEST_F(GameOver, WithoutAPreviousRoomContinueDoesNothingAndMenuStillWorks) {
    launch();
    // Nothing was pushed to the history, so there is no room to return to and the current one
    // stays "zero" to the end.
    ServiceProvider::getInstance().getGameService()->onLooseGame();
    h.advance(kFadeOver);
    h.tap("btn_ok");
    // Waits out a whole fade, so a scene change wrongly started by the tap would be visible by
    // now.
    h.advance(kFadeOver);
    EXPECT_NE(h.findOfType<GameOverScene>(), nullptr);
    h.tap("btn_restart");
    h.advance(0.6f);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    EXPECT_EQ(current(), "zero");
}

TEST_F(GameOver, TheEndSceneHoldsTheEndGameStrategy) {
    launch();
    ServiceProvider::getInstance().getGameService()->goNextLocation("end");
    h.advance(1.0f);
    auto* end = h.findOfType<GameEndScene>();
    // The end is reached as an ordinary location change to "end", yet must bring up its own scene
    // type; the next line dereferences it.
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->getStrategy(), nullptr);
    EXPECT_NE(h.findOfType<PanZoomLayer>(), nullptr);
}
