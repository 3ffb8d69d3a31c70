/*
 * Checks the horizontal offsets for several window shapes, giving each shape its own harness and
 * view before reading both getters.
 */
#include <gtest/gtest.h>

#include "app/DesignSettings.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"

TEST(DesignSettings, SceneOffsetIsHalfTheSurplusWidth) {
    // Scaled to the design's height of 768, 960x640 is 1152 wide, and (1152 - 1480) / 2 = -164;
    // 1536x768 gives (1536 - 1480) / 2 = 28. The last column is the same number without its sign.
    struct Case {
        float width, height;
        float sceneOffset, offset;
    } cases[] = {
        {1480.f, 768.f, 0.f, 0.f},                                     // the design's own aspect ratio
        {1024.f, 768.f, -228.f, 228.f},                                // 4:3
        {2048.f, 1536.f, -228.f, 228.f}, {1536.f, 768.f, 28.f, 28.f},  // 2:1
        {960.f, 640.f, -164.f, 164.f},                                 // the desktop window
        {640.f, 960.f, -228.f, 228.f},  // portrait: the 4:3 width is the least a screen shows
    };
    for (const Case& c : cases) {
        engine::testing::HarnessOptions o;
        o.frameSize = {c.width, c.height};
        engine::testing::Harness h(o);
        engine::Director::instance().setOpenGLView(
            engine::View::createWithRect("t", {0, 0, c.width, c.height}));
        EXPECT_FLOAT_EQ(DesignSettings::getSceneOffsetX(), c.sceneOffset) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(DesignSettings::getOffsetX(), c.offset) << c.width << "x" << c.height;
    }
}
