// A desktop window resized while the game runs: every scene is laid out again at once for the new shape,
// the title screen and a room with a close-up open alike, and every control stays on screen and takes taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "windows/CacheWindow.h"

namespace {

const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

struct Shape {
    const char* name;
    engine::Size frame;
};
// 4:3, 21:9, portrait, and back to the desktop's default window.
const Shape kShapes[] = {
    {"4:3", {1024, 768}}, {"21:9", {1680, 720}}, {"portrait", {640, 960}}, {"3:2", {960, 640}}};

class Resize : public ::testing::Test {
protected:
    Resize() : h(options()) {}
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo;
        o.frameSize = {960, 640};
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(h.launch(app));
        h.step();
    }

    // The node is shown and its whole box lies on screen.
    ::testing::AssertionResult onScreen(const std::string& path) const {
        engine::Node* node = h.find(path);
        if (!node || !node->isVisibleInTree()) return ::testing::AssertionFailure() << path << " is not shown";
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Director& d = engine::Director::instance();
        const engine::Rect screen{d.getVisibleOrigin(), d.getVisibleSize()};
        const float slack = 0.5f;
        if (box.getMinX() < screen.getMinX() - slack || box.getMaxX() > screen.getMaxX() + slack ||
            box.getMinY() < screen.getMinY() - slack || box.getMaxY() > screen.getMaxY() + slack)
            return ::testing::AssertionFailure()
                   << path << " spans x " << box.getMinX() << ".." << box.getMaxX() << ", y " << box.getMinY()
                   << ".." << box.getMaxY() << " on a screen of x " << screen.getMinX() << ".."
                   << screen.getMaxX() << ", y " << screen.getMinY() << ".." << screen.getMaxY();
        return ::testing::AssertionSuccess();
    }

    engine::testing::Harness h;
    GameApplication app{kDemo};
};

}  // namespace

TEST_F(Resize, TheTitleScreenFollowsTheWindow) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        EXPECT_TRUE(onScreen("play_btn"));
        EXPECT_TRUE(onScreen("new_game_btn"));
        EXPECT_TRUE(onScreen("btn_no_sound"));
    }
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    EXPECT_TRUE(h.find("skip_video")) << "New Game takes taps after the resizes";
}

TEST_F(Resize, EveryControlOfAnOpenCloseUpStaysInTheWindow) {
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    ASSERT_TRUE(h.tap("skip_video"));
    h.advance(7.2f);
    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_TRUE(CacheWindow::Instance().isOpen());

    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        for (const char* control : {"close", "hint", "btn_menu", "interface"}) EXPECT_TRUE(onScreen(control));
    }
    ASSERT_TRUE(h.tap("close"));
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
}

TEST_F(Resize, ACutsceneKeepsSkipInTheTopRightCorner) {
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        ASSERT_TRUE(onScreen("skip_video"));
        const engine::Director& d = engine::Director::instance();
        const engine::Rect box = h.find("skip_video")->getWorldBoundingBox();
        EXPECT_NEAR(box.getMaxY(), d.getVisibleOrigin().y + d.getVisibleSize().height, 1.f);
        EXPECT_NEAR(box.getMaxX(), d.getVisibleOrigin().x + d.getVisibleSize().width,
                    box.size.width * 0.5f + 1.f);
    }
}
