// Particle emission, motion and drawing, driven by the headless harness's fixed 1/60 s frames. Quads are
// read back from the frame the Director built on the last step.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {
// Drives particle systems through a headless scene and judges them by their live count, active
// flag, parent and the quads they draw. Config helpers give a bare system, and each test changes
// just the fields it is about. The fixture starts the scene first, because a system outside a
// running one never emits. Tests then advance time and read the results, as the quads change only
// when a frame is built. The determinism and texture tests use plain TEST and make their own
// Harness, since they vary its options.
constexpr float kFrame = 1.f / 60.f;

// Particles that sit where they are emitted, fully opaque, for counting and placing.
ParticleConfig still(int maxParticles, float rate, float life) {
    // Fields not set here keep ParticleConfig's defaults, so tests that need motion, fading or a
    // duration overwrite them on the returned copy.
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.emissionRate = rate;
    c.life = life;
    c.startSize = 10.f;
    return c;
}

// A burst: every particle comes out on the first frame.
ParticleConfig burst(int count, float life) {
    // At 60 frames a second, count * 60 per second is count per frame: burst(10, ...) emits at
    // 600/s, and 600 / 60 = 10. The max equals count too, so rounding cannot add an extra
    // particle.
    ParticleConfig c = still(count, count * 60.f, life);
    c.duration = kFrame;
    return c;
}

// Opposite corners are enough for a rotated quad too, since a rectangle's diagonals cross at its
// centre.
Vec2 centreOf(const DrawCommand& c) {
    return Vec2::midpoint(c.bl, c.tr);
}

// Holds the commands of the whole frame, not of one system, so a test that counts them must have
// nothing else drawing in the scene.
const std::vector<DrawCommand>& quads() {
    return Director::instance().lastFrame().commands;
}

class Particles : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the harness is there before the
    // scene is created.
    Harness h;
    std::shared_ptr<Scene> scene = Scene::create();
    void SetUp() override {
        // The cache is a singleton shared by all tests in the process, so textures loaded by an
        // earlier one are dropped here.
        TextureCache::instance().clear();
        Director::instance().runWithScene(scene);
    }
    std::shared_ptr<ParticleSystem> add(const ParticleConfig& config, Vec2 at = {}) {
        auto fx = ParticleSystem::create(config);
        fx->setPosition(at);
        scene->addChild(fx);
        return fx;
    }
};
}  // namespace

TEST_F(Particles, EmitAtTheirRateUpToTheirMaxOnlyWhileInARunningScene) {
    auto outside = ParticleSystem::create(still(20, 30.f, 10.f));
    auto fx = add(still(20, 30.f, 10.f));
    // 30 per second for 0.5 s is 15, give or take one for rounding at the frame edge. After a full
    // second 30 would be out, but the max holds them at 20, and a life of 10 s means none dies
    // meanwhile.
    h.advance(0.5f);
    EXPECT_NEAR(fx->getParticleCount(), 15, 1);
    h.advance(0.5f);
    EXPECT_EQ(fx->getParticleCount(), 20);
    h.advance(1.f);
    EXPECT_EQ(fx->getParticleCount(), 20);
    EXPECT_TRUE(fx->isActive());
    EXPECT_EQ(outside->getParticleCount(), 0) << "a system outside the scene must not run";
}

TEST_F(Particles, DieAfterTheirLife) {
    auto fx = add(burst(10, 0.5f));
    h.step();
    EXPECT_EQ(fx->getParticleCount(), 10);
    // Half a second is 30 frames. The step above plus these 28 make 29, just short of the end of
    // life; the two after that make 31, just past it.
    h.advance(0.5f - 2 * kFrame);
    EXPECT_EQ(fx->getParticleCount(), 10);
    h.advance(2 * kFrame);
    EXPECT_EQ(fx->getParticleCount(), 0);
    EXPECT_FALSE(fx->isActive()) << "the burst's duration is over";

    // A steady stream holds life x rate particles.
    auto stream = add(still(500, 60.f, 0.5f));
    // Two seconds is four lifetimes, long enough for births and deaths to balance at 60 x 0.5 =
    // 30.
    h.advance(2.f);
    EXPECT_NEAR(stream->getParticleCount(), 30, 1);
}

TEST_F(Particles, StayWhereTheirPositionTypeSaysWhenEmitterAndParentMove) {
    struct Case {
        ParticleConfig::PositionType type;
        Vec2 expected;  // world centre after the emitter moved by (50, 0) and its parent by (0, 30)
    };
    // Free particles ignore both moves. Relative ones follow the parent's 30 up but not the
    // emitter's own 50 across. Grouped ones follow both, ending at (100 + 50, 100 + 30).
    const Case cases[] = {{ParticleConfig::PositionType::Free, {100, 100}},
                          {ParticleConfig::PositionType::Relative, {100, 130}},
                          {ParticleConfig::PositionType::Grouped, {150, 130}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this the previous case's particle, which lives 10 s, would still be drawn and
        // the frame would hold two quads.
        scene->removeAllChildren();
        auto parent = Node::create();
        parent->setPosition({100, 100});
        scene->addChild(parent);
        auto fx = ParticleSystem::create(burst(1, 10.f));
        fx->setPositionType(c.type);
        parent->addChild(fx);
        // The particle has to be born before anything moves, or there would be no old position for
        // it to keep or leave.
        h.step();
        ASSERT_EQ(quads().size(), 1u);
        EXPECT_EQ(centreOf(quads()[0]), (Vec2{100, 100}));
        fx->setPosition({50, 0});
        parent->setPosition({100, 130});
        h.step();
        ASSERT_EQ(quads().size(), 1u);
        EXPECT_NEAR(centreOf(quads()[0]).x, c.expected.x, 1e-3f);
        EXPECT_NEAR(centreOf(quads()[0]).y, c.expected.y, 1e-3f);
    }
}

TEST_F(Particles, FreeEmitterFlyingToATargetLeavesATrail) {
    auto fx = add(still(200, 60.f, 5.f), {0, 0});
    // The emitter covers 300 units in 60 frames, 5 per frame. With a life of 5 s no particle dies
    // on the way, so the oldest stay near 0 and the newest lie near 300.
    fx->runAction(MoveTo::create(1.f, {300, 0}));
    h.advance(1.f);
    ASSERT_GT(quads().size(), 50u);
    float minX = 1e9f, maxX = -1e9f;
    for (const DrawCommand& q : quads()) {
        minX = std::min(minX, centreOf(q).x);
        maxX = std::max(maxX, centreOf(q).x);
    }
    EXPECT_LT(minX, 10.f);
    EXPECT_GT(maxX, 290.f);
}

TEST_F(Particles, MoveByGravityAndCircleInRadiusMode) {
    struct Case {
        const char* name;
        ParticleConfig config;
        Vec2 expected;  // after 0.5 s, from an emitter at the origin
        float tolerance;
    };
    ParticleConfig straight = burst(1, 10.f);
    straight.angle = 0.f;
    straight.gravityMode.speed = 100.f;
    ParticleConfig falling = burst(1, 10.f);
    falling.gravityMode.gravity = {0.f, -100.f};  // s = g t^2 / 2 = 12.5, a frame's worth more by Euler steps
    ParticleConfig swirl = burst(1, 1.f);
    swirl.emitterMode = ParticleConfig::EmitterMode::Radius;
    swirl.angle = 0.f;
    swirl.radiusMode.startRadius = 100.f;
    swirl.radiusMode.endRadius = 0.f;
    swirl.radiusMode.rotatePerSecond = 90.f;  // radius 50 at 45 degrees after half its life
    // Radius 50 at 45 degrees gives the same x and y, 50 x 0.7071, about 35.4.
    const float r45 = 50.f * std::sqrt(0.5f);
    // At 100 units a second a frame is worth about 1.7, so a tolerance of 0.5 catches a single
    // step too many or too few. Falling needs 0.6: over 30 steps, updating velocity before
    // position gives about 12.9 and the other order about 12.1, against the exact 12.5.
    const Case cases[] = {{"straight", straight, {50, 0}, 0.5f},
                          {"falling", falling, {0, -12.5f}, 0.6f},
                          {"swirl", swirl, {r45, r45}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        add(c.config);
        h.advance(0.5f);
        ASSERT_EQ(quads().size(), 1u);
        EXPECT_NEAR(centreOf(quads()[0]).x, c.expected.x, c.tolerance);
        EXPECT_NEAR(centreOf(quads()[0]).y, c.expected.y, c.tolerance);
    }
}

TEST_F(Particles, TakeTurnsAmongTheirArms) {
    ParticleConfig config = burst(8, 10.f);
    config.angle = 0.f;
    config.arms = 4;
    config.gravityMode.speed = 100.f;
    add(config);
    h.advance(0.5f);
    ASSERT_EQ(quads().size(), 8u);
    // Four arms split the circle into steps of 90 degrees, counter-clockwise from angle 0.
    // Particle i belongs to arm i % 4, so eight particles put two on each spoke; the check relies
    // on quads coming in emission order.
    const Vec2 spokes[] = {{50, 0}, {0, 50}, {-50, 0}, {0, -50}};
    for (size_t i = 0; i < quads().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(centreOf(quads()[i]).x, spokes[i % 4].x, 0.5f);
        EXPECT_NEAR(centreOf(quads()[i]).y, spokes[i % 4].y, 0.5f);
    }
}

TEST_F(Particles, FinishedSystemRemovesItselfOnlyWhenToldTo) {
    ParticleConfig config = still(100, 60.f, 0.5f);
    config.duration = 0.2f;
    auto removing = add(config);
    removing->setAutoRemoveOnFinish(true);
    auto staying = add(config);
    // Emission ends at 0.2 s, but the last particles, born about then, live until about 0.7 s. At
    // 0.6 s the system is therefore inactive yet not empty, and at 0.8 s it is both.
    h.advance(0.6f);
    EXPECT_FALSE(removing->isActive());
    EXPECT_GT(removing->getParticleCount(), 0);
    EXPECT_EQ(removing->getParent(), scene.get()) << "particles are still alive";
    h.advance(0.2f);
    EXPECT_EQ(removing->getParticleCount(), 0);
    // The test's own shared pointer keeps the system alive after it leaves the scene, so it can
    // still be asked.
    EXPECT_EQ(removing->getParent(), nullptr);
    EXPECT_EQ(staying->getParent(), scene.get());
}

TEST_F(Particles, StopLetsLiveParticlesFinishAndResetStartsAgain) {
    auto fx = add(still(500, 60.f, 1.f));
    h.advance(0.5f);
    const int live = fx->getParticleCount();
    ASSERT_GT(live, 20);
    fx->stopSystem();
    EXPECT_FALSE(fx->isActive());
    h.step();
    // Nothing is born after the stop, and the oldest particle is only about half way through its 1
    // s life, so the count must not change in either direction.
    EXPECT_EQ(fx->getParticleCount(), live);
    h.advance(1.f);
    EXPECT_EQ(fx->getParticleCount(), 0);
    fx->resetSystem();
    EXPECT_TRUE(fx->isActive());
    h.advance(0.5f);
    EXPECT_NEAR(fx->getParticleCount(), 30, 1);
    // Unlike stopSystem, a reset drops the live particles at once; the count is read with no frame
    // in between.
    fx->resetSystem();
    EXPECT_EQ(fx->getParticleCount(), 0);
}

namespace {
// Every corner of every quad after a second of a preset that uses every kind of random spread.
std::vector<Vec2> cornersAfterOneSecond(uint32_t seed, ParticleConfig config) {
    HarnessOptions options;
    options.seed = seed;
    // A new harness for each call starts the random sequence again from the given seed, so nothing
    // carries over from the run before.
    Harness h(options);
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto fx = ParticleSystem::create(config);
    fx->setPosition({200, 200});
    scene->addChild(fx);
    h.advance(1.f);
    std::vector<Vec2> corners;
    for (const DrawCommand& q : quads()) corners.insert(corners.end(), {q.bl, q.br, q.tl, q.tr});
    return corners;
}
}  // namespace

TEST(ParticleDeterminism, SameSeedGivesTheSameParticles) {
    for (const ParticleConfig& config : {ParticleFlower::config(), ParticleGalaxy::config()}) {
        std::vector<Vec2> first = cornersAfterOneSecond(7, config);
        // Two empty results would compare equal and prove nothing, so this has to come first.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, cornersAfterOneSecond(7, config));
        // A different seed must change the result; otherwise a system that ignored the seed would
        // pass the line above.
        EXPECT_NE(first, cornersAfterOneSecond(8, config));
    }
}

TEST_F(Particles, DrawOneQuadPerLiveParticleWithItsFadingAlpha) {
    ParticleConfig config = burst(12, 1.f);
    // Start and end differ only in alpha, so the drawn colour must stay fixed while the particle
    // fades. The green of 0.5 becomes 128 of 255.
    config.startColor = {1.f, 0.5f, 0.f, 1.f};
    config.endColor = {1.f, 0.5f, 0.f, 0.f};
    config.startSize = 20.f;
    config.endSize = 10.f;
    config.startRotation = 90.f;
    config.additive = true;
    auto parent = Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    auto fx = ParticleSystem::create(config);
    parent->addChild(fx);
    h.advance(0.5f);
    ASSERT_EQ(fx->getParticleCount(), 12);
    ASSERT_EQ(quads().size(), 12u);
    for (const DrawCommand& q : quads()) {
        // 0.5 x 128 / 255 x 255 = 64.
        EXPECT_NEAR(q.color.a, 64, 2) << "half faded, times the parent's half opacity";
        EXPECT_EQ(q.color.rgb(), (Color3B{255, 128, 0}));
        EXPECT_TRUE(q.additive);
        // The length of the bottom edge is the particle's size whatever its rotation.
        EXPECT_NEAR(q.bl.distance(q.br), 15.f, 0.3f) << "half way from 20 to 10";
        // Turned a quarter clockwise: the bottom-left corner is now the top-left one.
        EXPECT_NEAR(q.bl.x, -7.5f, 0.3f);
        EXPECT_NEAR(q.bl.y, 7.5f, 0.3f);
    }
    // 0.5 + 0.55 s takes the particles past their life of 1 s.
    h.advance(0.55f);
    EXPECT_TRUE(quads().empty());
}

TEST(ParticleTexture, DefaultDotOrSolidSquaresWithoutIt) {
    struct Case {
        const char* name;
        std::string contentDir;
        std::string texture;  // empty: the default
        DrawCommand::Kind kind;
    };
    const std::string res = std::string(DREAD_SOURCE_DIR) + "/res";
    const Case cases[] = {{"default dot", res, "", DrawCommand::Kind::Image},
                          {"no search path", "", "", DrawCommand::Kind::Solid},
                          {"missing image", res, "fx/no_such_dot.png", DrawCommand::Kind::Solid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        options.contentDir = c.contentDir;
        Harness h(options);
        // The dot loaded for the first case could otherwise still be found by the case that has no
        // search path.
        TextureCache::instance().clear();
        auto scene = Scene::create();
        Director::instance().runWithScene(scene);
        auto fx = ParticleSystem::create(burst(3, 1.f));
        if (!c.texture.empty()) fx->setTexture(c.texture);
        scene->addChild(fx);
        h.step();
        ASSERT_EQ(quads().size(), 3u);
        EXPECT_EQ(quads()[0].kind, c.kind);
        EXPECT_EQ(quads()[0].texture, fx->getTexture());
        // Only the image case looks inside the texture; the solid ones are drawn without an image.
        if (c.kind == DrawCommand::Kind::Image) {
            EXPECT_EQ(fx->getTexture()->size(), (Size{64, 64}));
        }
    }
}

TEST_F(Particles, HostileSettingsStayBounded) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int maxParticles;
        float rate, life;
        int atMost;
    };
    const Case cases[] = {{"huge max, endless rate", INT_MAX, inf, 1.f, ParticleSystem::kParticleLimit},
                          {"negative max", -5, 100.f, 1.f, 0},
                          {"NaN rate", 100, nan, 1.f, 0},
                          {"negative rate", 100, -10.f, 1.f, 0},
                          {"NaN life", 100, 600.f, nan, 0},
                          {"negative life", 100, 600.f, -1.f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        ParticleConfig config = still(c.maxParticles, c.rate, c.life);
        // Every case also carries a NaN size and an infinite speed, so particles that do get
        // emitted are moved and drawn with them.
        config.startSize = nan;
        config.gravityMode.speed = inf;
        auto fx = add(config);
        h.advance(0.1f);
        // With atMost 0 the two checks together demand exactly zero. Only the first case may hold
        // particles, up to the system's own limit.
        EXPECT_LE(fx->getParticleCount(), c.atMost);
        EXPECT_GE(fx->getParticleCount(), 0);
    }
}
