// Scene changes: when they take effect, what keeps running during a fade, and the order of teardown.
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// A scene that logs when it enters and leaves.
class LoggingScene : public Scene {
public:
    // The log is held by reference, so the vector must outlive the scene.
    LoggingScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(name_ + " enter");
    }
    void onExit() override {
        // Logged before the base class handles the exit, whereas the entry is logged after the
        // base class has handled it.
        log_.push_back(name_ + " exit");
        Scene::onExit();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};
}  // namespace

TEST(Director, ReplaceInsideCallbackTakesEffectAfterItReturns) {
    std::vector<std::string> log;  // outlives the harness, which tears the last scene down
    Harness h;
    auto first = std::make_shared<LoggingScene>("first", log);
    Director& d = Director::instance();
    d.runWithScene(first);
    Scene* seenInside = nullptr;
    first->scheduleOnce(
        [&](float) {
            // Only files a request. The running scene is read right after it to show that the
            // callback still belongs to the first scene.
            d.replaceScene(std::make_shared<LoggingScene>("second", log));
            seenInside = d.getRunningScene();
        },
        0.f, "go");
    h.step();
    EXPECT_EQ(seenInside, first.get());
    // The new scene enters before the old one exits, so for a moment both are alive.
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "second enter", "first exit"}));
}

TEST(Director, OldSceneIsTornDownAfterTheNewOneRuns) {
    std::vector<std::string> log;  // outlives the harness, which tears the last scene down
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(std::make_shared<LoggingScene>("menu", log));
    // The request is made outside a frame this time, and it still waits for the next step.
    d.replaceScene(std::make_shared<LoggingScene>("room", log));
    h.step();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "room enter");
    EXPECT_EQ(log[2], "menu exit");
}

TEST(Director, FadeKeepsOldSceneActionsRunningUntilHalfTimeThenDropsThem) {
    std::vector<std::string> log;  // outlives the harness, which tears the last scene down
    Harness h;
    Director& d = Director::instance();
    auto old = std::make_shared<LoggingScene>("old", log);
    d.runWithScene(old);
    auto mover = Node::create();
    old->addChild(mover);
    int early = 0, late = 0;
    // The first callback is due at 0.25 seconds, before the fade's midpoint at 0.5. The second is
    // due at 1.25 seconds, when the old scene should be long gone.
    mover->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++early; }),
                                      DelayTime::create(1.0f), CallFunc::create([&] { ++late; })));
    std::weak_ptr<Node> watchMover = mover;
    std::weak_ptr<Scene> watchOld = old;
    // The test gives up its own references, so the weak pointers expire as soon as the Director
    // lets the old scene go.
    mover.reset();
    old.reset();

    d.replaceScene(std::make_shared<LoggingScene>("new", log), 1.0f);
    h.advance(0.3f);  // still darkening: the old scene runs
    EXPECT_EQ(early, 1);
    // One child means that this is still the old scene with its mover; the new scene has no
    // children.
    EXPECT_EQ(d.getRunningScene()->getChildrenCount(), 1u);
    EXPECT_TRUE(d.isInTransition());

    h.advance(0.3f);  // past half time: the new scene runs, the old one is gone
    EXPECT_TRUE(watchOld.expired());
    EXPECT_TRUE(watchMover.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"old enter", "new enter", "old exit"}));

    // Brings the total to 2.1 seconds, past the end of the fade and past the 1.25 seconds at which
    // the second callback would have run.
    h.advance(1.5f);
    EXPECT_EQ(late, 0);  // the old scene's remaining action never ran
    EXPECT_FALSE(d.isInTransition());
}

TEST(Director, FadeDarkensToBlackAtHalfTimeAndClearsAtTheEnd) {
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(Scene::create());
    d.replaceScene(Scene::create(), 1.0f);
    // Both scenes are empty, so a command in the frame comes from the fade, and its cover is the
    // last one drawn. The value -1 tells a frame without a cover from a cover with alpha 0.
    auto coverAlpha = [&]() -> int {
        const auto& cmds = d.lastFrame().commands;
        return cmds.empty() ? -1 : cmds.back().color.a;
    };
    h.step();  // the fade starts at the end of this frame
    h.advance(0.5f);
    // Slightly below 255, because the frame looked at need not fall exactly on the darkest moment.
    EXPECT_GE(coverAlpha(), 250);
    // The total is now 1.02 seconds, just past the fade's length, and the cover must be gone
    // altogether rather than drawn transparent.
    h.advance(0.52f);
    EXPECT_TRUE(d.lastFrame().commands.empty());
}

TEST(Director, TouchesAreIgnoredWhileFading) {
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(Scene::create());
    d.replaceScene(Scene::create(), 1.0f);
    h.step();
    auto listenerNode = Node::create();
    d.getRunningScene()->addChild(listenerNode);
    h.touchDown(0, {10, 10});
    EXPECT_EQ(d.getEventDispatcher().activeTouchCount(), 0u);
}

TEST(Director, AFingerDownWhenTheFadeStartsPressesNothingOnTheLeavingScene) {
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(Scene::create());
    h.step();
    auto button = Button::create();
    button->setContentSize({100, 100});
    button->setPosition({200, 200});
    int presses = 0;
    button->addClickEventListener([&](Widget*) { ++presses; });
    d.getRunningScene()->addChild(button);
    // The finger goes down before the scene change is requested, so the button has already taken
    // the touch when the fade begins.
    h.touchDown(0, {200, 200});
    d.replaceScene(Scene::create(), 1.0f);
    h.step();  // the fade starts at the end of this frame
    // Lifting inside the button would normally complete a click. The start of the fade has ended
    // the touch, so this release reaches nothing.
    h.touchUp(0, {200, 200});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(d.getEventDispatcher().activeTouchCount(), 0u);
}

TEST(Director, LatestRequestWins) {
    std::vector<std::string> log;  // outlives the harness, which tears the last scene down
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(std::make_shared<LoggingScene>("a", log));
    d.replaceScene(std::make_shared<LoggingScene>("b", log));
    d.replaceScene(std::make_shared<LoggingScene>("c", log));
    h.step();
    // The scene b was replaced while still waiting, so it neither enters nor exits.
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "c enter", "a exit"}));
}

TEST(Director, StoppedAnimationFreezesTheFrameLoop) {
    Harness h;
    Director& d = Director::instance();
    d.runWithScene(Scene::create());
    int ticks = 0;
    d.getRunningScene()->schedule([&](float) { ++ticks; }, 0.f, "tick");
    h.step();
    d.stopAnimation();
    // The 60 frames' worth of time passes without a tick and is not made up later: one tick comes
    // before the stop and one after the restart.
    h.advance(1.f);
    d.startAnimation();
    h.step();
    EXPECT_EQ(ticks, 2);
}

TEST(Director, HeldGameTimeRunsOnlyTheKeptNodesAndASceneChangeLetsGo) {
    Harness h;
    Director& d = Director::instance();
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto game = Node::create();
    auto menu = Node::create();
    auto menuButton = Node::create();
    scene->addChild(game);
    scene->addChild(menu);
    // The button sits below the menu, so keeping the menu must keep it running as well.
    menu->addChild(menuButton);
    int gameTicks = 0, menuTicks = 0, unowned = 0;
    game->schedule([&](float) { ++gameTicks; }, 0.f, "tick");
    menuButton->schedule([&](float) { ++menuTicks; }, 0.f, "tick");
    // An address that belongs to no node. Being static, it can also be used in the lambda's
    // surroundings for as long as the schedule may live.
    static const int target = 0;
    d.getScheduler().schedule([&](float) { ++unowned; }, &target, 0.f, Scheduler::kRepeatForever, 0.f,
                              "poll");
    game->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    menuButton->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    h.advance(0.5f);
    const double gameTime = d.getGameTime();

    // The second argument decides whether the sound is paused along with the game; here it is not.
    d.holdGameTime(menu, false);
    h.audio().clear();
    d.holdGameTime(menuButton, true);  // held again: only the kept nodes change, the sound is left alone
    EXPECT_TRUE(h.audio().calls().empty());
    h.advance(10.f);
    EXPECT_EQ(gameTicks, 30);
    // The first half second gave 30 ticks and the ten held seconds give 600 more at 60 frames a
    // second.
    EXPECT_EQ(menuTicks, 30 + 600);
    EXPECT_EQ(unowned, 30 + 600) << "a schedule of no node is nobody's game time";
    // The game's move stopped halfway through its 60 units, while the menu's move has run to its
    // end.
    EXPECT_NEAR(game->getPosition().x, 30.f, 0.01f);
    EXPECT_NEAR(menuButton->getPosition().x, 60.f, 0.01f);
    EXPECT_DOUBLE_EQ(d.getGameTime(), gameTime) << "u_time stands still too";

    d.releaseGameTime();
    h.advance(0.25f);
    // A quarter of a second adds 15 ticks to the 30. The move is then at 0.75 of its length, which
    // is 45 units, so the held seconds were not caught up.
    EXPECT_EQ(gameTicks, 45);
    EXPECT_NEAR(game->getPosition().x, 45.f, 0.01f) << "the move goes on from where it was";

    h.audio().clear();
    d.holdGameTime(menu, true);
    EXPECT_EQ(h.audio().countOf(RecordingAudio::CallKind::PauseBackgroundMusic), 1u);
    // Nobody calls releaseGameTime() here: the scene change itself must end the hold and resume
    // both the music and the effects.
    d.replaceScene(Scene::create());
    h.step();
    EXPECT_FALSE(d.isGameTimeHeld()) << "a pause belongs to the scene it paused";
    EXPECT_EQ(h.audio().countOf(RecordingAudio::CallKind::ResumeBackgroundMusic), 1u);
    EXPECT_EQ(h.audio().countOf(RecordingAudio::CallKind::ResumeAllEffects), 1u);
}
