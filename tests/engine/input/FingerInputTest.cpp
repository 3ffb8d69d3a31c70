// A touch screen's fingers reach the scene as the Director's touches: one id per finger for as long as it is
// down, at the view position SDL's relative coordinates mean, and two fingers at once for a pinch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/EventListener.h"
#include "engine/input/FingerInput.h"
#include "engine/input/Touch.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Feeds hand-made SDL finger events to a FingerInput and checks the touches that reach a listener
// on the running scene. Events go in through handle, a harness step delivers them, and the
// listener appends what it hears to a list the tests read. Nothing shows up in that list before
// the step. It grows over the whole test, so indices count on from earlier events unless it is
// cleared.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Holds copied values rather than the Touch, so a began entry still shows its own position after
// the finger has moved.
struct Seen {
    std::string phase;
    int id;
    Vec2 view;
};

class FingerInputTest : public ::testing::Test {
protected:
    // The sides differ so that mixing up width and height shows: (0.5, 0.75) must become (400,
    // 300).
    static constexpr Size kFrame{800.f, 400.f};
    Harness h{[] {
        engine::testing::HarnessOptions o;
        o.frameSize = kFrame;
        return o;
    }()};
    std::shared_ptr<Scene> scene = Scene::create();
    std::vector<Seen> seen;
    FingerInput fingers;

    void SetUp() override {
        Director::instance().runWithScene(scene);
        auto listener = EventListenerTouchAllAtOnce::create();
        // Makes one callback per phase. Each touch in the delivered list gets its own entry, so
        // two fingers landing in one frame give two entries.
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& touches) {
                for (Touch* t : touches) seen.push_back({phase, t->getId(), t->getLocationInView()});
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene.get());
        h.step();
    }
    // Feeds events and runs the frame that delivers them.
    void send(std::initializer_list<SDL_Event> events) {
        // SDL's coordinates run from 0 to 1, so the frame size goes in with each event. All events
        // are handled before the single step and so arrive in the same frame.
        for (const SDL_Event& e : events) fingers.handle(e, kFrame);
        h.step();
    }
};

}  // namespace

TEST_F(FingerInputTest, AFingerIsOneTouchAtItsViewPosition) {
    send({finger(SDL_FINGERDOWN, 9000001, 0.25f, 0.5f)});
    send({finger(SDL_FINGERMOTION, 9000001, 0.5f, 0.75f)});
    send({finger(SDL_FINGERUP, 9000001, 0.5f, 0.75f)});
    ASSERT_EQ(seen.size(), 3u);
    const int id = seen[0].id;
    // The touch id need not be SDL's finger id; it only has to lie in the fingers' range and stay
    // the same from began to ended.
    EXPECT_GE(id, FingerInput::kFirstFinger);
    for (const Seen& s : seen) EXPECT_EQ(s.id, id) << s.phase;
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_FLOAT_EQ(seen[0].view.x, 200.f);
    EXPECT_FLOAT_EQ(seen[0].view.y, 200.f);
    EXPECT_EQ(seen[1].phase, "moved");
    EXPECT_FLOAT_EQ(seen[1].view.x, 400.f);
    EXPECT_FLOAT_EQ(seen[1].view.y, 300.f);
    EXPECT_EQ(seen[2].phase, "ended");
    EXPECT_EQ(fingers.fingersDown(), 0u);
}

TEST_F(FingerInputTest, TwoFingersAreTwoTouchesAndAFreedIdIsReused) {
    // The SDL ids are deliberately not in rising order: seen[0] must be finger 7, the first to go
    // down, as the reuse check below depends on it.
    send({finger(SDL_FINGERDOWN, 7, 0.4f, 0.5f), finger(SDL_FINGERDOWN, 3, 0.6f, 0.5f)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].id, seen[1].id) << "a pinch needs two distinct touches";
    const int first = seen[0].id, second = seen[1].id;

    send({finger(SDL_FINGERUP, 7, 0.4f, 0.5f)});
    // Finger 42 takes over the id finger 7 gave up. Entry 2 was the lift, so these two land at 3
    // and 4.
    send({finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 3, 0.7f, 0.5f)});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].phase, "began");
    EXPECT_EQ(seen[3].id, first) << "the lifted finger's id is free again";
    EXPECT_EQ(seen[4].phase, "moved");
    EXPECT_EQ(seen[4].id, second) << "the finger still down keeps its id";
}

TEST_F(FingerInputTest, StrayEventsAndFingersBeyondTheLimitAreIgnored) {
    // Motion and lifts of fingers never seen going down (they went down before the page had focus).
    send({finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_TRUE(seen.empty());

    // Two more fingers than the limit go down; they must neither begin a touch nor count as down.
    for (SDL_FingerID f = 100; f < 100 + static_cast<SDL_FingerID>(FingerInput::kMaxFingers) + 2; ++f)
        fingers.handle(finger(SDL_FINGERDOWN, f, 0.5f, 0.5f), kFrame);
    fingers.handle(finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f), kFrame);  // a repeated down
    h.step();
    EXPECT_EQ(seen.size(), FingerInput::kMaxFingers);
    EXPECT_EQ(fingers.fingersDown(), FingerInput::kMaxFingers);
}

TEST_F(FingerInputTest, CancelAllLiftsEveryFingerAsCancelled) {
    send({finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), finger(SDL_FINGERDOWN, 2, 0.8f, 0.8f)});
    // Drops the two began entries, leaving only what cancelAll causes.
    seen.clear();
    fingers.cancelAll();
    h.step();
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) EXPECT_EQ(s.phase, "cancelled");
    EXPECT_EQ(fingers.fingersDown(), 0u);
    // The finger was forgotten when it was cancelled, so its real lift is treated like that of a
    // finger never seen.
    send({finger(SDL_FINGERUP, 1, 0.2f, 0.2f)});
    EXPECT_EQ(seen.size(), 2u) << "a cancelled finger's lift is not a second end";
}
