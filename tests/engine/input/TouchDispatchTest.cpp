// Touches go to what the player sees in front first; claiming and swallowing decide who else hears them.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayerColor.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// Taps and drags on overlapping widgets, then checks who heard what and in which order. Callbacks
// made by record append "name:phase" to one shared log, and tests compare the whole log, so an
// extra event fails as surely as a missing one. The log grows until a test clears it. Listeners
// that are not widgets write to lists of their own, to show what gets past a widget. The last test
// presses nothing and asks the dispatcher what a press would do.
struct Recorder {
    std::vector<std::string> events;
    Widget::TouchCallback record(const std::string& who) {
        return [this, who](Widget*, Widget::TouchEventType type) {
            // Indexed by the value of TouchEventType, so the names must stay in the enum's order.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(who + ":" + names[static_cast<int>(type)]);
        };
    }
};

// The position is the middle: centre 100 with size 100 covers 50 to 150. No callback is attached,
// so a square left as it is swallows touches without doing anything.
std::shared_ptr<Widget> square(const std::string& name, Vec2 center, float size) {
    auto w = Widget::create();
    w->setName(name);
    w->setContentSize({size, size});
    w->setPosition(center);
    w->setTouchEnabled(true);
    return w;
}

class TouchDispatch : public ::testing::Test {
protected:
    Harness h;
    std::shared_ptr<Scene> scene = Scene::create();
    Recorder rec;
    void SetUp() override { Director::instance().runWithScene(scene); }
};
}  // namespace

TEST_F(TouchDispatch, FrontWidgetSwallowsOverlappingOneBehind) {
    // Back covers x from 50 to 150 and front from 70 to 170, so 110 lies in both and 55 only in
    // back.
    auto back = square("back", {100, 100}, 100);
    auto front = square("front", {120, 100}, 100);
    back->addTouchEventListener(rec.record("back"));
    front->addTouchEventListener(rec.record("front"));
    scene->addChild(front, 2);  // added first, but drawn above
    scene->addChild(back, 1);

    h.tapAt({110, 100});  // where both overlap
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "front:ended"}));

    rec.events.clear();
    h.tapAt({55, 100});  // only the back one is there
    EXPECT_EQ(rec.events, (std::vector<std::string>{"back:began", "back:ended"}));
}

TEST_F(TouchDispatch, EqualZOrderFallsBackToInsertionOrder) {
    auto first = square("first", {100, 100}, 100);
    auto second = square("second", {100, 100}, 100);
    first->addTouchEventListener(rec.record("first"));
    second->addTouchEventListener(rec.record("second"));
    // With equal z-order the later child is drawn on top, so it is offered the touch first and
    // swallows it.
    scene->addChild(first, 5);
    scene->addChild(second, 5);
    h.tapAt({100, 100});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"second:began", "second:ended"}));
}

TEST_F(TouchDispatch, NonSwallowingWidgetLetsTheOneBehindClaimToo) {
    auto back = square("back", {100, 100}, 100);
    auto front = square("front", {100, 100}, 100);
    front->setSwallowTouches(false);
    back->addTouchEventListener(rec.record("back"));
    front->addTouchEventListener(rec.record("front"));
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    h.tapAt({100, 100});
    // Both hold the touch, and each phase goes to the front and then the back before the next
    // phase starts.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(TouchDispatch, HiddenOrDisabledWidgetDoesNotClaim) {
    auto back = square("back", {100, 100}, 100);
    auto front = square("front", {100, 100}, 100);
    back->addTouchEventListener(rec.record("back"));
    front->addTouchEventListener(rec.record("front"));
    scene->addChild(back, 1);
    scene->addChild(front, 2);

    front->setVisible(false);
    h.tapAt({100, 100});
    // Shown again so that the second tap tests the disabled state alone.
    front->setVisible(true);
    front->setEnabled(false);
    h.tapAt({100, 100});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"back:began", "back:ended", "back:began", "back:ended"}));
}

TEST_F(TouchDispatch, LiftingOutsideCancelsInsteadOfPressing) {
    auto button = square("b", {100, 100}, 100);
    button->addTouchEventListener(rec.record("b"));
    scene->addChild(button);
    h.touchDown(0, {100, 100});
    // Far outside the button's 50 to 150, so the highlight goes while the finger is still down.
    h.touchMove(0, {400, 400});
    EXPECT_FALSE(button->isHighlighted());
    h.touchUp(0, {400, 400});
    // A handler that acts on "ended" does nothing here, as the lift arrives as "canceled".
    EXPECT_EQ(rec.events, (std::vector<std::string>{"b:began", "b:moved", "b:canceled"}));
}

TEST_F(TouchDispatch, ADragIsNotAPressEvenWhenItEndsOnTheWidget) {
    auto button = square("b", {100, 100}, 100);
    button->addTouchEventListener(rec.record("b"));
    scene->addChild(button);
    h.touchDown(0, {80, 100});
    h.touchMove(0, {88, 100});  // a wobble inside the slop still presses
    h.touchUp(0, {88, 100});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"b:began", "b:moved", "b:ended"}));

    rec.events.clear();
    // Both 60 and 130 are inside the widget's 50 to 150, so only the distance moved, not leaving
    // the bounds, can spoil the press.
    h.touchDown(0, {60, 100});
    h.touchMove(0, {130, 100});  // a drag across the widget...
    EXPECT_FALSE(button->isHighlighted());
    // Ending 10 units from the start does not bring the press back: once past the slop, the touch
    // stays a drag until it is lifted.
    h.touchMove(0, {70, 100});   // ...that comes back
    h.touchUp(0, {70, 100});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"b:began", "b:moved", "b:moved", "b:canceled"}));
}

TEST_F(TouchDispatch, AWidgetThatReleasesOnDragHandsTheGestureToTheLayerBehind) {
    auto layer = LayerColor::create(Color4B{0, 0, 0, 0});
    std::vector<std::string> seen;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { seen.push_back("began"); };
    // The x is cut to a whole number so the log can be compared as text.
    all->onTouchesMoved = [&](const std::vector<Touch*>& t) { seen.push_back("moved " + std::to_string(static_cast<int>(t[0]->getLocation().x))); };
    all->onTouchesEnded = [&](const std::vector<Touch*>&) { seen.push_back("ended"); };
    scene->addChild(layer, 0);
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(all, layer.get());
    auto door = square("door", {100, 100}, 100);
    door->setReleaseTouchOnDrag(true);
    door->addTouchEventListener(rec.record("door"));
    scene->addChild(door, 1);

    h.tapAt({100, 100});  // a tap is the door's alone
    EXPECT_EQ(rec.events, (std::vector<std::string>{"door:began", "door:ended"}));
    EXPECT_TRUE(seen.empty());

    rec.events.clear();
    h.touchDown(0, {100, 100});
    h.touchMove(0, {130, 100});  // past the slop: the door lets go
    h.touchMove(0, {160, 100});
    h.touchUp(0, {160, 100});
    // The door hears no "moved" for the step that crosses the slop, only the cancel.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"door:began", "door:canceled"}));
    // The layer gets a proper "began" although the door had the touch first. The move to 130 was
    // used up by the handover, so the first one it logs is 160.
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved 160", "ended"}));
}

TEST_F(TouchDispatch, SwallowedTouchesDoNotReachAllAtOnceListeners) {
    auto layer = LayerColor::create(Color4B{0, 0, 0, 0});
    std::vector<std::string> seen;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&) { seen.push_back("began"); };
    all->onTouchesEnded = [&](const std::vector<Touch*>&) { seen.push_back("ended"); };
    scene->addChild(layer, 0);
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(all, layer.get());
    auto button = square("b", {100, 100}, 100);
    button->addTouchEventListener(rec.record("b"));
    scene->addChild(button, 1);

    h.tapAt({100, 100});  // on the button: swallowed
    h.tapAt({600, 600});  // on the open layer
    EXPECT_EQ(rec.events, (std::vector<std::string>{"b:began", "b:ended"}));
    // One pair only, from the second tap; the one on the button never got here.
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(TouchDispatch, ButtonCallbackMayRemoveItsOwnParent) {
    auto panel = Node::create();
    auto button = Button::create();
    button->setContentSize({80, 40});
    button->setPosition({100, 100});
    bool ended = false;
    // A raw pointer, because a shared one held by the callback would make a cycle of panel, button
    // and callback, and the panel would never be freed.
    Node* panelRaw = panel.get();
    button->addTouchEventListener([&](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        ended = true;
        panelRaw->removeFromParent();  // the panel, and the button with it, go away right here
    });
    panel->addChild(button);
    scene->addChild(panel);
    std::weak_ptr<Node> watch = panel;
    // With the test's own references gone the scene is the panel's owner, so removing it inside
    // the callback really lets go of panel and button.
    panel.reset();
    button.reset();

    h.tapAt({100, 100});
    EXPECT_TRUE(ended);
    // Nothing may still hold the panel once the tap is over, although its button's callback was
    // running when it was removed.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    h.tapAt({100, 100});  // nothing left to hear it, nothing breaks
}

TEST_F(TouchDispatch, ListenerRemovedDuringDispatchIsNotCalled) {
    auto back = square("back", {100, 100}, 100);
    auto front = square("front", {100, 100}, 100);
    // If the front swallowed the touch, the back would stay silent anyway and the removal would
    // prove nothing.
    front->setSwallowTouches(false);
    Widget* backRaw = back.get();
    front->addTouchEventListener([&](Widget*, Widget::TouchEventType type) {
        rec.events.push_back("front");
        // Takes the back widget out while it is still waiting for its turn at the same touch.
        if (type == Widget::TouchEventType::BEGAN) backRaw->removeFromParent();
    });
    back->addTouchEventListener(rec.record("back"));
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    h.tapAt({100, 100});
    // The front logs its name for both began and ended; the back hears neither, though the test
    // still keeps it alive.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front", "front"}));
}

TEST_F(TouchDispatch, WouldPressAtAsksInTheOrderATouchIsOffered) {
    // Only widgets made here have a callback; those made by square alone have nothing to press.
    const auto pressable = [&](const char* name, Vec2 at, float size) {
        auto w = square(name, at, size);
        w->addTouchEventListener(rec.record(name));
        return w;
    };
    auto back = pressable("back", {100, 100}, 100);
    auto inert = square("inert", {80, 80}, 20);                // swallows and does nothing: a dimmed screen
    auto see = square("see_through", {120, 120}, 20);          // does nothing, lets the touch by
    see->setSwallowTouches(false);
    auto behind = pressable("behind", {300, 100}, 100);
    auto hidden = pressable("hidden", {300, 100}, 60);
    auto untouchable = pressable("untouchable", {300, 100}, 30);
    auto disabled = square("disabled", {300, 100}, 20);
    auto asked = pressable("asked", {500, 100}, 60);           // has a callback but says it does nothing now
    // The query reads this by reference, so changing it later changes the answer without touching
    // the widget.
    bool answers = false;
    asked->setPressQuery([&answers] { return answers; });
    hidden->setVisible(false);
    untouchable->setTouchEnabled(false);
    disabled->setEnabled(false);
    scene->addChild(back);
    scene->addChild(inert, 1);
    scene->addChild(see, 1);
    // Lowest of the stack at (300, 100), so the question must pass the three widgets above it,
    // each out of action in a different way.
    scene->addChild(behind, -1);
    scene->addChild(hidden, 2);
    scene->addChild(untouchable, 3);
    scene->addChild(disabled, 4);
    scene->addChild(asked);
    // A bare listener answers for itself (a bag's tool).
    auto tool = Node::create();
    tool->setPosition({700, 100});
    scene->addChild(tool);
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    // The node is given no size, so the listener itself says where it can be pressed: x 680 to
    // 720, y 80 to 120.
    listener->reachAt = [](Vec2 at) {
        const bool on = Rect{680.f, 80.f, 40.f, 40.f}.containsPoint(at);
        return on ? EventListenerTouchOneByOne::Reach::Presses : EventListenerTouchOneByOne::Reach::Passes;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, tool.get());

    struct Case {
        Vec2 at;
        bool presses;
        // (60, 60) is inside back but clear of the two small squares over it, which cover 70 to 90
        // and 110 to 130.
        const char* why;
    } cases[] = {{{60, 60}, true, "the widget with a callback"},
                 {{80, 80}, false, "a swallowing widget that does nothing hides what is behind"},
                 {{120, 120}, true, "a see-through one does not"},
                 {{300, 100}, true, "behind, past the hidden, untouchable and disabled ones"},
                 {{500, 100}, false, "a callback that says it does nothing now"},
                 {{690, 100}, true, "a bare listener's own answer"},
                 {{900, 500}, false, "nothing there"}};
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    for (const Case& c : cases) EXPECT_EQ(dispatcher.wouldPressAt(scene.get(), c.at), c.presses) << c.why;
    answers = true;
    EXPECT_TRUE(dispatcher.wouldPressAt(scene.get(), {500, 100}));
    EXPECT_TRUE(rec.events.empty()) << "asking presses nothing";
}
