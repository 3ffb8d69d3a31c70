// A layout's shader programs through the real GL backend: the bottom row of the "shaded" fixture drawn
// one design unit to a pixel. The tint program paints red at the strength of its u_amount uniform.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LayoutTestSupport.h"
#include "engine/render/GLRenderer.h"

using namespace engine;
using layout_test::LayoutTest;

namespace {
constexpr int kWidth = 200, kHeight = 60;

class LayoutShaderRender : public LayoutTest {
protected:
    static void SetUpTestSuite() { renderer_ = GLRenderer::createOffscreen(kWidth, kHeight).release(); }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no GL context here";
        LayoutTest::SetUp();
    }

    // The running scene's frame over design units 0..kWidth x 0..kHeight.
    void draw() {
        Director::instance().drawScene();
        RenderFrame frame = Director::instance().lastFrame();
        frame.viewOrigin = Vec2{0.f, 0.f};
        frame.viewSize = Size(kWidth, kHeight);
        frame.clearColor = Color4B{0, 0, 0, 255};
        renderer_->render(frame);
        pixels_ = renderer_->readPixels();
    }
    // The colour at design point (x, y); rows are read from the top.
    Color3B at(int x, int y) const {
        const uint8_t* p = &pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return Color3B{p[0], p[1], p[2]};
    }

    static GLRenderer* renderer_;
    std::vector<uint8_t> pixels_;
};
GLRenderer* LayoutShaderRender::renderer_ = nullptr;

::testing::AssertionResult near(Color3B got, Color3B want) {
    const auto off = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 2; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "expected (" << +want.r << "," << +want.g << "," << +want.b
                                             << "), got (" << +got.r << "," << +got.g << "," << +got.b << ")";
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST_F(LayoutShaderRender, ShadedNodesDrawThroughTheirProgramWithTheirUniforms) {
    ContentError error;
    std::shared_ptr<Node> root = LayoutReader::createNode("shaded", &error);
    ASSERT_NE(root, nullptr) << error.toString();
    scene->addChild(root);
    draw();
    const Color3B plain = at(25, 30);
    EXPECT_FALSE(near(plain, Color3B{255, 0, 0})) << "the unshaded box keeps its own colours";
    EXPECT_FALSE(near(plain, Color3B{0, 0, 0})) << "the unshaded box is drawn";
    EXPECT_TRUE(near(at(75, 30), Color3B{255, 0, 0}));
    EXPECT_TRUE(near(at(125, 30), Color3B{128, 0, 0}));
    EXPECT_TRUE(near(at(175, 30), Color3B{255, 0, 0})) << "a solid rectangle goes through the program too";
    EXPECT_TRUE(near(at(100, 5), Color3B{0, 0, 0})) << "nothing drawn outside the nodes";
}
