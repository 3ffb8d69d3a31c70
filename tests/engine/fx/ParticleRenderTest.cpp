// Particles through the real GL backend: additive blending adds light, and every preset shows clearly
// over a dark room. With DREAD_FX_SHOTS=DIR set, each preset's frame is also saved as
// DIR/particles-<name>.png for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayerColor.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {
// The part of the 1480 x 768 design screen that the pictures show, one design unit per pixel.
const Rect kShot{440.f, 134.f, 600.f, 500.f};
// The middle of the picture: 440 + 600 / 2 = 740 and 134 + 500 / 2 = 384.
const Vec2 kEmitter{740.f, 384.f};

// The offscreen renderer is shared by the whole suite through a static pointer, while scenes and
// harnesses are made anew in the tests.
class ParticleRender : public ::testing::Test {
protected:
    // Takes ownership out of the smart pointer; TearDownTestSuite deletes it. The pointer stays
    // null when no context can be made, and SetUp then skips the test body.
    static void SetUpTestSuite() { renderer_ = GLRenderer::createOffscreen(600, 500).release(); }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no GL context here";
    }

    // The frame the Director builds for the running scene, drawn over kShot.
    static std::vector<uint8_t> draw() {
        Director::instance().drawScene();
        // A copy, so that changing the view rectangle leaves the Director's own frame alone. The
        // rectangle has the renderer's size, which gives one unit per pixel.
        RenderFrame frame = Director::instance().lastFrame();
        frame.viewOrigin = kShot.origin;
        frame.viewSize = kShot.size;
        renderer_->render(frame);
        return renderer_->readPixels();
    }

    static GLRenderer* renderer_;
};
GLRenderer* ParticleRender::renderer_ = nullptr;

// Builds one plain coloured quad by hand, without a scene, so that the blend mode is what differs
// between the quads.
DrawCommand square(Rect r, Color4B color, bool additive) {
    DrawCommand c;
    c.bl = {r.getMinX(), r.getMinY()};
    c.br = {r.getMaxX(), r.getMinY()};
    c.tl = {r.getMinX(), r.getMaxY()};
    c.tr = {r.getMaxX(), r.getMaxY()};
    c.color = color;
    c.additive = additive;
    return c;
}

// A dim room: a wall, a floor, a window with moonlight and a cupboard, all dark.
void buildRoom(Scene& scene) {
    struct Block {
        Color4B color;
        Rect rect;
    };
    const Block blocks[] = {
        {{28, 26, 38, 255}, {0, 0, 1480, 768}},    {{40, 30, 26, 255}, {0, 0, 1480, 240}},
        {{34, 44, 66, 255}, {520, 420, 220, 200}}, {{20, 22, 34, 255}, {625, 420, 10, 200}},
        {{52, 38, 30, 255}, {860, 160, 160, 300}}, {{44, 32, 26, 255}, {470, 200, 120, 110}}};
    // Added in the order of the table with equal z, so later blocks cover earlier ones: the first
    // fills the whole design screen, and the narrow bar lies over the window.
    for (const Block& b : blocks) {
        auto layer = LayerColor::create(b.color, b.rect.size.width, b.rect.size.height);
        layer->setPosition(b.rect.origin);
        scene.addChild(layer, -1);
    }
}

struct Preset {
    const char* name;
    std::function<std::shared_ptr<ParticleSystem>()> create;
    float seconds;  // how long it runs before the picture
    bool flying;    // flies in from the bottom right as a hint does, over the last second
};
}  // namespace

TEST_F(ParticleRender, AdditiveQuadsAddTheirLightAndBreakBatches) {
    RenderFrame frame;
    frame.viewSize = Size(600, 500);
    frame.clearColor = Color4B{0, 0, 0, 255};
    // A grey base, then the same colour on both halves: added on the left, giving (100 + 100, 100
    // + 50, 100 + 0), and painted normally on the right, giving (100, 50, 0).
    frame.commands = {square({0, 0, 600, 500}, {100, 100, 100, 255}, false),
                      square({0, 0, 300, 500}, {100, 50, 0, 255}, true),
                      square({300, 0, 300, 500}, {100, 50, 0, 255}, false)};
    renderer_->render(frame);
    // The blend mode changes before the second quad and again before the third, so none of the
    // three can share a draw call.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 3);
    std::vector<uint8_t> px = renderer_->readPixels();
    ASSERT_EQ(px.size(), 600u * 500u * 4u);
    auto at = [&](int x, int y) {
        // Pixels are stored row by row with four bytes each. The quads span the full height, so
        // the result does not depend on which end the rows start from.
        const uint8_t* p = &px[(static_cast<size_t>(y) * 600 + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(150, 250).rgb(), (Color3B{200, 150, 100})) << "added to the grey";
    EXPECT_EQ(at(450, 250).rgb(), (Color3B{100, 50, 0})) << "painted over the grey";
}

TEST_F(ParticleRender, EveryPresetShowsClearlyOverADarkRoom) {
    const Preset presets[] = {
        {"galaxy", ParticleGalaxy::create, 1.5f, false},
        {"galaxy-flight", ParticleGalaxy::create, 1.f, true},
        {"meteor", ParticleMeteor::create, 1.5f, false},
        {"meteor-flight", ParticleMeteor::create, 1.f, true},
        {"sun", ParticleSun::create, 1.5f, false},
        {"sun-flight", ParticleSun::create, 1.f, true},
        {"flower", ParticleFlower::create, 1.5f, false},
        {"flower-flight", ParticleFlower::create, 1.f, true},
        {"fire", ParticleFire::create, 2.f, false},
        {"explosion", ParticleExplosion::create, 0.35f, false},
        {"smoke", ParticleSmoke::create, 4.f, false},
        {"snow", ParticleSnow::create, 6.f, false},
    };
    const char* shots = std::getenv("DREAD_FX_SHOTS");
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.name);
        HarnessOptions options;
        options.contentDir = std::string(DREAD_SOURCE_DIR) + "/res";
        // A new harness for each preset keeps particles, time and scene from carrying over to the
        // next picture.
        Harness h(options);
        // The texture cache is a singleton that outlives each harness, so it is emptied to make
        // the preset load its texture afresh.
        TextureCache::instance().clear();
        auto scene = Scene::create();
        Director::instance().runWithScene(scene);
        buildRoom(*scene);
        // The room without particles is the reference against which the lit picture is compared,
        // so it must be drawn before the effect is added.
        const std::vector<uint8_t> room = draw();

        auto fx = preset.create();
        ASSERT_NE(fx->getTexture(), nullptr);
        const bool snow = std::string(preset.name) == "snow";
        // Snow starts 20 units above the upper edge of the picture, so that its flakes fall
        // through it; the others start in the middle.
        fx->setPosition(snow ? Vec2{kEmitter.x, kShot.getMaxY() + 20.f} : kEmitter);
        if (preset.flying) {
            fx->setPosition({kShot.getMaxX() + 100.f, kShot.getMinY()});
            // The flight lasts one second, the same as the running time of the flying presets, so
            // the emitter is arriving when the picture is taken.
            fx->runAction(MoveTo::create(1.f, kEmitter));
        }
        scene->addChild(fx, 10);
        h.advance(preset.seconds);
        const std::vector<uint8_t> lit = draw();
        // Saves what the renderer drew last, so it has to come after the draw() above.
        if (shots) renderer_->savePng(std::string(shots) + "/particles-" + preset.name + ".png");

        ASSERT_EQ(lit.size(), room.size());
        size_t changed = 0;
        for (size_t i = 0; i < lit.size(); i += 4) {
            // The bytes are promoted to int before subtraction, so a darker pixel gives a proper
            // negative difference. Red, green and blue are summed and alpha is left out.
            const int delta = std::abs(lit[i] - room[i]) + std::abs(lit[i + 1] - room[i + 1]) +
                              std::abs(lit[i + 2] - room[i + 2]);
            if (delta > 60) ++changed;
        }
        const size_t pixels = lit.size() / 4;
        // Of the 300000 pixels, more than 6000 and fewer than 200000 must have changed by more
        // than 60: enough to be noticed, but not so many that the room disappears.
        EXPECT_GT(changed, pixels / 50) << "barely visible: " << changed << " of " << pixels << " pixels";
        EXPECT_LT(changed, pixels * 2 / 3) << "covers the room: " << changed << " of " << pixels << " pixels";
    }
}
