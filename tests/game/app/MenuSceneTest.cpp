/*
 * Plays the title screen from launch to the first room and checks what each button leaves in the
 * save. Continue and New Game share one path: a stored flag decides whether the intro comes first,
 * and New Game resets progress before taking that path. When a game is in progress, a question
 * stands in between, and nothing may change until it is answered. The tests prepare progress by
 * writing to the services directly, then tap and advance time just far enough to tell a fade from
 * an immediate change of scene.
 */
#include "AppTestSupport.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "engine/app/Device.h"
#include "engine/app/View.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "location/GameScene.h"
#include "scenes/MenuScene.h"

using app_test::ShellTest;

namespace {
class Menu : public ShellTest {
protected:
    std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    // A label that is missing or not a Text gives a default colour, so the comparison fails
    // instead of the test crashing.
    engine::Color4B colorOf(const std::string& path) {
        auto* text = dynamic_cast<engine::Text*>(h.find(path));
        return text ? text->getTextColor() : engine::Color4B{};
    }
    // The new scene is only in place after the next frame, hence the step; without it a tap would
    // still go to the old scene.
    void backToMenu() {
        engine::Director::instance().replaceScene(MenuScene::createScene());
        h.step();
    }
};
}  // namespace

TEST_F(Menu, ShowsTranslatedButtonsAndPlaysItsMusic) {
    launch();
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    EXPECT_EQ(h.textOf("txt"), "Carry on");
    EXPECT_EQ(h.textOf("txt_new_game"), "New Game");
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayBackgroundMusic, "sound/menu.mp3"), 1u);
    EXPECT_FALSE(engine::Device::isKeepScreenOn());
    const engine::View* view = engine::Director::instance().getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 768.f);
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Director::instance().getAnimationInterval()), 1.f / 60.f);
}

// The flag is written at the tap, before the intro is on screen, so an intro cut short is not
// played again by Continue.
TEST_F(Menu, FirstContinuePlaysTheIntroOnceThenGoesStraightToTheRoom) {
    launch();
    h.tap("play_btn");
    EXPECT_TRUE(db()->getBooleanByKey("intero_video"));
    h.advance(0.1f);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr) << "the 0.3 s fade is still darkening";
    // A fade shows the new scene from its middle on, here at 0.15 s: at 0.1 s the menu is still
    // there, at 0.2 s the intro is.
    h.advance(0.1f);
    EXPECT_NE(h.findOfType<AnimationScene>(), nullptr);

    backToMenu();
    h.tap("play_btn");
    EXPECT_NE(h.findOfType<GameScene>(), nullptr) << "no transition the second time";
}

// Progress is set in all four places New Game has to reset: the intro flag, the cutscene number,
// the current room and the history.
TEST_F(Menu, NewGameAlwaysPlaysTheIntroFromTheFirstRoom) {
    launch();
    db()->setBooleanByKey("intero_video", true);
    db()->setIntByKey("Currenttt", 2);
    ServiceProvider::getInstance().getUserService()->setCurrentLocationID("five");
    ServiceProvider::getInstance().getHistoryService()->pushLocationInHistory("four");

    h.tap("new_game_btn");
    ASSERT_TRUE(h.isShown("new_game_question")) << "a game in progress is not replaced without asking";
    // Still the old number: the reset waits for the answer and is not done when the question
    // opens.
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 2);
    ASSERT_TRUE(h.tap("btn_yes"));
    EXPECT_FALSE(h.isShown("new_game_question"));
    EXPECT_EQ(ServiceProvider::getInstance().getUserService()->getCurrentLocationID(), "zero");
    EXPECT_TRUE(HistoryServiceImplSingletonImpl::getInstance().stack().empty());
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 0);
    EXPECT_TRUE(db()->getBooleanByKey("intero_video")) << "set again by the Continue path";
    h.advance(0.2f);
    ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
    // The intro's record names "GAME_SCENE": once it has played, the first room follows.
    h.advance(7.5f);
    auto* room = h.findOfType<GameScene>();
    ASSERT_NE(room, nullptr) << h.dumpTree(3);
    EXPECT_EQ(room->getLocationData().id, "zero");
}

// Covers both sides of the question: a fresh save never sees it, and No leaves the cutscene number
// and the room as they were.
TEST_F(Menu, NewGameAsksOnlyWhenAGameIsInProgressAndNoKeepsIt) {
    launch();
    // A fresh save: straight into the intro.
    h.tap("new_game_btn");
    EXPECT_EQ(h.find("new_game_question"), nullptr);
    h.advance(0.2f);
    EXPECT_NE(h.findOfType<AnimationScene>(), nullptr);

    // Back on the title with progress: the question, in the player's words, and No changes nothing.
    engine::Director::instance().replaceScene(MenuScene::createScene());
    h.step();
    db()->setIntByKey("Currenttt", 2);
    ServiceProvider::getInstance().getUserService()->setCurrentLocationID("four");
    ASSERT_TRUE(h.tap("new_game_btn"));
    ASSERT_TRUE(h.isShown("new_game_question"));
    EXPECT_EQ(h.textOf("txt_question"), Translator::Instance().t("NEW_GAME_QUESTION"));
    // Were the touch to get through, the settings would open over the question; the result of the
    // tap itself is not checked.
    h.tap("btn_settings");  // beside the panel, behind the question's dimmed screen
    h.advance(0.5f);
    EXPECT_TRUE(h.isShown("new_game_question")) << "the question holds every touch";
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    ASSERT_TRUE(h.tap("btn_no"));
    EXPECT_FALSE(h.isShown("new_game_question"));
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 2);
    EXPECT_EQ(ServiceProvider::getInstance().getUserService()->getCurrentLocationID(), "four");
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
}

// Three ways for a touch to go: a small move keeps it pressed, a cancel from the system ends it,
// and lifting outside the button ends it too. The last two must restore the label's colour and
// start nothing.
TEST_F(Menu, ALabelDarkensWhilePressedAndACancelledTouchStartsNothing) {
    launch();
    const engine::Color4B own = colorOf("txt");
    const engine::Vec2 button = engine::testing::Harness::centerOf(h.find("play_btn"));
    h.touchDown(0, button);
    EXPECT_EQ(colorOf("txt"), MenuScene::kPressedLabelColor);
    EXPECT_EQ(colorOf("txt_new_game"), (engine::Color4B{0xd0, 0xd8, 0xf0, 255})) << "only its own label";
    // A move of 5 units stays on the button, so the press is kept.
    h.touchMove(0, button + engine::Vec2{5.f, 0.f});
    EXPECT_EQ(colorOf("txt"), MenuScene::kPressedLabelColor);
    h.touchCancel(0);
    EXPECT_EQ(colorOf("txt"), own);

    // Lifting the finger away from the button cancels too.
    h.touchDown(0, button);
    h.touchMove(0, {10.f, 10.f});
    h.touchUp(0, {10.f, 10.f});
    EXPECT_EQ(colorOf("txt"), own);
    h.advance(0.5f);
    EXPECT_NE(h.findOfType<MenuScene>(), nullptr);
    // Continue sets this flag at once, so its being unset shows that the button's action never
    // ran, not merely that no scene has appeared yet.
    EXPECT_FALSE(db()->getBooleanByKey("intero_video"));
}
