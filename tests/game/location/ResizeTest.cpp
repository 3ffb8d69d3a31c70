// A desktop window resized while the game runs: every scene is laid out again at once for the new shape,
// the title screen and a room with a close-up open alike, and every control stays on screen and takes taps;
// so do the save store's notice and the desktop's reward video, which lie over whatever scene runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"
#include "ads/DesktopAdMobPlugin.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "engine/core/Director.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/support/DemoGame.h"
#include "hints/RoomMessage.h"
#include "save/SaveNotice.h"
#include "windows/CacheWindow.h"

namespace {

// A window size with the label that SCOPED_TRACE prints when a check fails inside a loop over the
// shapes.
struct Shape {
    const char* name;
    engine::Size frame;
};
// 4:3, 21:9, portrait, and back to the desktop's default window.
const Shape kShapes[] = {
    {"4:3", {1024, 768}}, {"21:9", {1680, 720}}, {"portrait", {640, 960}}, {"3:2", {960, 640}}};

// A store with a notice for the player from the start, as a damaged save gives.
class StoreWithANotice : public engine::MemoryKeyValueStore {
public:
    // Hands the notice out once: the first call returns DamagedKeptAside and sets told_, and later
    // calls return a default notice.
    engine::StoreNotice takeNotice() override {
        engine::StoreNotice notice;
        if (!told_) notice.kind = engine::StoreNotice::Kind::DamagedKeptAside;
        told_ = true;
        return notice;
    }

private:
    bool told_ = false;
};

class Resize : public game_test::DemoGameTest {
protected:
    // The store goes in through the constructor because the base class takes it there; a derived
    // fixture can thus supply its own, as ResizeWithANotice does.
    explicit Resize(std::shared_ptr<engine::KeyValueStore> store = {}) : DemoGameTest(std::move(store)) {}

    // The node is shown and its whole box lies on screen.
    ::testing::AssertionResult onScreen(const std::string& path) const {
        engine::Node* node = h.find(path);
        // Tested before the box is read, so a path that leads nowhere becomes a readable failure
        // instead of a null access. A node under a hidden parent fails as well.
        if (!node || !node->isVisibleInTree())
            return ::testing::AssertionFailure() << path << " is not shown";
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Director& d = engine::Director::instance();
        // The visible area need not start at 0, so its origin has to be part of the comparison.
        const engine::Rect screen{d.getVisibleOrigin(), d.getVisibleSize()};
        // Tolerates rounding from the layout: with the screen's edge at 0, a box starting at -0.4
        // passes and one at -0.6 fails.
        const float slack = 0.5f;
        if (box.getMinX() < screen.getMinX() - slack || box.getMaxX() > screen.getMaxX() + slack ||
            box.getMinY() < screen.getMinY() - slack || box.getMaxY() > screen.getMaxY() + slack)
            return ::testing::AssertionFailure()
                   << path << " spans x " << box.getMinX() << ".." << box.getMaxX() << ", y " << box.getMinY()
                   << ".." << box.getMaxY() << " on a screen of x " << screen.getMinX() << ".."
                   << screen.getMaxX() << ", y " << screen.getMinY() << ".." << screen.getMaxY();
        return ::testing::AssertionSuccess();
    }
};

class ResizeWithANotice : public Resize {
protected:
    ResizeWithANotice() : Resize(std::make_shared<StoreWithANotice>()) {}
};

// The node must not be null; callers pass the result of a lookup straight in.
float middleX(const engine::Node* node) {
    return node->getWorldBoundingBox().getMidX();
}
float screenMiddleX() {
    const engine::Director& d = engine::Director::instance();
    return d.getVisibleOrigin().x + d.getVisibleSize().width * 0.5f;
}

}  // namespace

TEST_F(Resize, TheTitleScreenFollowsTheWindow) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // The same game goes through all the shapes in turn, so a layout that depends on the
        // previous one, or drifts with repeated resizing, shows up too.
        h.resize(shape.frame);
        EXPECT_TRUE(onScreen("play_btn"));
        EXPECT_TRUE(onScreen("new_game_btn"));
        EXPECT_TRUE(onScreen("btn_no_sound"));
    }
    // A control can be drawn in the right place and still take taps at its old one, so the button
    // is also pressed after the last resize.
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    EXPECT_TRUE(h.find("skip_video")) << "New Game takes taps after the resizes";
}

TEST_F(Resize, EveryControlOfAnOpenCloseUpStaysInTheWindow) {
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    ASSERT_TRUE(h.tap("skip_video"));
    // Lets what follows the skipped video pass, so that the candles can be tapped.
    h.advance(7.2f);
    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_TRUE(CacheWindow::Instance().isOpen());

    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        for (const char* control : {"close", "hint", "btn_menu", "interface"}) EXPECT_TRUE(onScreen(control));
    }
    // Closing by a tap shows that the button's touch area has followed the resizes, not just its
    // picture.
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
        // The right edge is allowed a gap of up to half the button's width plus 1: a button 100
        // wide may end 51 units short of the screen's edge. The top edge above must fit within 1.
        EXPECT_NEAR(box.getMaxX(), d.getVisibleOrigin().x + d.getVisibleSize().width,
                    box.size.width * 0.5f + 1.f);
    }
}

TEST_F(ResizeWithANotice, TheSaveNoticeStaysAcrossTheTopInTheMiddle) {
    h.advance(0.1f);
    const std::string banner = SaveNotice::kNodeName;
    ASSERT_TRUE(h.isShown(banner));
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        EXPECT_TRUE(onScreen(banner));
        // Checked apart from the banner, since a text can stick out of a box that itself fits.
        EXPECT_TRUE(onScreen(banner + ".text"));
        const engine::Director& d = engine::Director::instance();
        const engine::Rect box = h.find(banner)->getWorldBoundingBox();
        EXPECT_NEAR(box.getMaxY(), d.getVisibleOrigin().y + d.getVisibleSize().height, 0.5f);
        EXPECT_NEAR(box.getMidX(), screenMiddleX(), 0.5f);
        // On a screen 1000 wide the banner may be at most 640 wide, which leaves 180 free on
        // either side when it is centred.
        EXPECT_LE(box.size.width, d.getVisibleSize().width * 0.6f + 40.f) << "the corners stay clear";
    }
}

TEST_F(Resize, TheRewardVideoCoversTheWindowWithItsCloseButtonInside) {
    auto desktop = std::make_shared<DesktopAdMobPlugin>();
    // The plugin is installed before the service attaches, so that the requests below reach this
    // instance.
    AdMobPlugin::install(desktop);
    AdsServiceImplSingleton::Instance().attach();
    auto ads = ServiceProvider::getInstance().getAdsService();
    ads->showRewardAds();  // starts loading
    h.advance(1.6f);
    // The first request merely began loading; after the wait the video is ready, and this second
    // request shows it.
    ads->showRewardAds();
    ASSERT_TRUE(desktop->isShowing());
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        const engine::Director& d = engine::Director::instance();
        const engine::Rect cover = h.find(DesktopAdMobPlugin::kOverlayName)->getWorldBoundingBox();
        // Origin and size are compared separately, because onScreen would also accept an overlay
        // that is too small to cover the window.
        EXPECT_NEAR(cover.getMinX(), d.getVisibleOrigin().x, 0.5f);
        EXPECT_NEAR(cover.getMinY(), d.getVisibleOrigin().y, 0.5f);
        EXPECT_NEAR(cover.size.width, d.getVisibleSize().width, 0.5f);
        EXPECT_NEAR(cover.size.height, d.getVisibleSize().height, 0.5f);
        EXPECT_TRUE(onScreen("desktop_reward_video.shade"));
        EXPECT_TRUE(onScreen("desktop_reward_video.subtitle"));
        EXPECT_TRUE(onScreen(DesktopAdMobPlugin::kCloseButtonName));
        // Only the title's centring is checked here, not whether its box fits the screen.
        EXPECT_NEAR(middleX(h.find("desktop_reward_video.title")), screenMiddleX(), 0.5f);
    }
    ASSERT_TRUE(h.tap(DesktopAdMobPlugin::kCloseButtonName));
    EXPECT_FALSE(desktop->isShowing());
}

// A hint's message over an open close-up (the cards' top row, the candles' tray) leaves the close-up's
// picture clear at every shape, whether it was shown before the window changed shape or after.
TEST_F(Resize, AMessageOverAnOpenCloseUpLeavesItsPictureClearAtEveryShape) {
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    ASSERT_TRUE(h.tap("skip_video"));
    h.advance(7.2f);
    ASSERT_TRUE(h.tap("hall_candles"));
    h.advance(0.6f);
    ASSERT_TRUE(CacheWindow::Instance().isOpen());
    // The ASSERT inside returns from the lambda alone, so the test goes on after it fails; its
    // purpose is to protect the lookup of the message below from a null node.
    auto clear = [&] {
        ASSERT_TRUE(onScreen("frame_rame"));
        const engine::Rect message = h.find("frame_rame")->getWorldBoundingBox();
        const engine::Rect picture = h.find("zoom_candles.picture")->getWorldBoundingBox();
        EXPECT_FALSE(message.intersects(picture))
            << "message y " << message.getMinY() << ".." << message.getMaxY() << ", picture y "
            << picture.getMinY() << ".." << picture.getMaxY();
        // Without a lower bound, a message squeezed to almost nothing would pass the check for
        // overlap.
        EXPECT_GE(message.size.height, 100.f) << "still readable";
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Thirty seconds outlast the few steps of a round, so the message cannot expire between
        // the check before the resize and the one after it.
        showRoomMessage("Nothing happens.", 30.f);
        h.step();
        clear();
        h.resize(shape.frame);  // while it shows
        h.step();
        clear();
    }
    // With the close-up closed the message goes back to the top of the screen.
    ASSERT_TRUE(h.tap("close"));
    // Gives the close-up time to go away, since the message's place depends on whether one is
    // open.
    h.advance(0.5f);
    ASSERT_FALSE(CacheWindow::Instance().isOpen());
    showRoomMessage("Nothing happens.", 3.f);
    h.step();
    const engine::Director& d = engine::Director::instance();
    EXPECT_NEAR(h.find("frame_rame")->getWorldBoundingBox().getMaxY(),
                d.getVisibleOrigin().y + d.getVisibleSize().height, 0.5f);
    // Just past the new message's 3 seconds. The 30-second message from the last round would still
    // have time left, so its disappearance shows that the new one replaced it.
    h.advance(3.2f);
    EXPECT_FALSE(h.isShown("frame_rame"));
}
