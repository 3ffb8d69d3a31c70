// The hint button: its two-minute cooldown on the HUD, the offer of a reward video while it recharges, the
// no-connection window, the cooldown kept across a restart, and the idle room's item markers.
#include "game/hints/DemoHintSupport.h"

#include "ads/DesktopAdMobPlugin.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "hints/RestoreHint.h"
#include "hints/ServiceHintImpl.h"
#include "save/DBServiceImpl.h"

using hint_test::DemoHint;
using namespace hint_test;

namespace {
// Answers the connectivity question with a fixed value, so a test picks the online or the offline
// branch of the offer itself and does not depend on the machine's network.
class Device : public IServiceDevicePlatform {
public:
    explicit Device(bool online) : online_(online) {}
    bool isInternetAvailable() const override { return online_; }

private:
    bool online_;
};

// Gives -1 when the node is missing or is not a loading bar. That lies outside 0 to 100, so a
// percentage check fails with a readable value instead of dereferencing null.
float barPercent(const engine::testing::Harness& h) {
    auto* bar = dynamic_cast<engine::LoadingBar*>(h.find("interface_1.progress_hint"));
    return bar ? bar->getPercent() : -1.f;
}
}  // namespace

TEST(RestoreHint, TheTimeLeftReadsMinutesAndSeconds) {
    // The values sit on both sides of a minute and test the zero padding: 60 turns over to 01:00,
    // 9 needs two zeros for its minutes, and 754 is 12 * 60 + 34.
    const std::pair<int, const char*> cases[] = {{120, "02:00"}, {119, "01:59"}, {65, "01:05"}, {60, "01:00"},
                                                 {9, "00:09"},   {1, "00:01"},   {600, "10:00"}, {754, "12:34"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RestoreHint::getRestTimeAsString(seconds), text) << seconds;
}

TEST_F(DemoHint, AFreshButtonReadsHintWithAFullBarThenCountsDownAfterAHint) {
    startInTheHall();
    EXPECT_EQ(h.textOf("interface_1.txt"), t("Hint"));
    EXPECT_FLOAT_EQ(barPercent(h), 100.f);

    ASSERT_TRUE(h.tap("interface_1.hint"));  // the hall's matches: the cooldown starts
    EXPECT_EQ(rest(), RestoreHint::kCooldownSeconds);
    EXPECT_EQ(h.textOf("interface_1.txt"), t("Hint")) << "nothing is redrawn until the next tick";
    // The tick takes a second off before it draws: 120 becomes 119, and that is the first time the
    // player sees.
    h.advance(1.0f);
    EXPECT_EQ(h.textOf("interface_1.txt"), "01:59") << "02:00 is never shown";
    // The bar fills as the cooldown runs down: one second of 120 gone is about 0.83 percent.
    EXPECT_NEAR(barPercent(h), 100.f / 120.f, 1e-3f);
    h.advance(60.0f);
    EXPECT_EQ(h.textOf("interface_1.txt"), "00:59");
    // 61 ticks have passed by now, which leaves 120 - 61 = 59 seconds on the label and 61/120 of
    // the bar.
    EXPECT_NEAR(barPercent(h), 61.f * 100.f / 120.f, 1e-3f);
    // 59 seconds remain; the extra half second keeps the last tick clear of the edge of the step.
    h.advance(59.5f);
    EXPECT_EQ(h.textOf("interface_1.txt"), t("Hint"));
    EXPECT_FLOAT_EQ(barPercent(h), 100.f);
}

TEST_F(DemoHint, ARestTimeSavedAboveTheCooldownIsBroughtDownAtTheNextTick) {
    startInTheHall();
    // The limit applies before the countdown within the same tick: 500 drops to 120, then to 119.
    // Without the limit the tick would leave 499.
    TimeSaverHelper::Instance().setRestTime(500);
    h.advance(1.0f);
    EXPECT_EQ(rest(), 119);
    EXPECT_EQ(h.textOf("interface_1.txt"), "01:59");
}

TEST_F(DemoHint, ASecondPressWhileItRechargesOffersTheVideoAndTheRewardEndsTheCooldown) {
    startInTheHall();
    ServiceProvider::getInstance().setDevicePlatform(std::make_shared<Device>(true));
    pressHint();
    const int afterHint = rest();
    // The rest of the test needs a running cooldown: with none, the next press would give a hint
    // instead of the offer.
    ASSERT_GT(afterHint, 100);
    // Lets the first press's pointer go away, so that the null check further down speaks for the
    // second press alone.
    h.advance(HintPointer::kRestSeconds);

    // "No": the offer closes and the countdown goes on.
    ASSERT_TRUE(h.tap("interface_1.hint"));
    ASSERT_TRUE(h.isShown("window_ads"));
    EXPECT_EQ(h.textOf("txt_header"), t("Look The video"));
    EXPECT_EQ(h.textOf("scroll.txt"), t("YOU WANT TO SEE ADS AND UNBLOCK HINT"));
    EXPECT_EQ(h.textOf("Button_yes"), t("Yes!"));
    EXPECT_EQ(h.textOf("Button_no"), t("No"));
    EXPECT_EQ(pointer(HintPointer::kGalaxyName), nullptr) << "no hint was given";
    ASSERT_TRUE(h.tap("Button_no"));
    h.advance(1.0f);
    EXPECT_FALSE(h.isShown("window_ads"));
    // Refusing neither stops nor restarts the countdown, so the time left is below what it was
    // before the offer.
    EXPECT_LT(rest(), afterHint);

    // "Yes!" online: the video plays, and its reward makes the hint available at once.
    ASSERT_TRUE(h.tap("interface_1.hint"));
    ASSERT_TRUE(h.tap("Button_yes"));
    h.advance(0.5f);
    EXPECT_FALSE(h.isShown("window_ads"));
    EXPECT_TRUE(h.isShown(DesktopAdMobPlugin::kOverlayName));
    // The reward belongs to the end of the video, not its start: with the overlay up, the cooldown
    // must still be running.
    EXPECT_GT(rest(), 0);
    h.advance(DesktopAdMobPlugin::kVideoSeconds + 0.5f);
    EXPECT_FALSE(h.isShown(DesktopAdMobPlugin::kOverlayName));
    EXPECT_EQ(rest(), 0);
    // The rest time is already 0, but the label changes only on a tick, so it needs another second
    // to read "Hint".
    h.advance(1.0f);
    EXPECT_EQ(h.textOf("interface_1.txt"), t("Hint"));
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_matches")) << "the press gives a hint again";
}

TEST_F(DemoHint, WithoutAConnectionTheOfferOpensTheNoConnectionWindow) {
    startInTheHall();
    ServiceProvider::getInstance().setDevicePlatform(std::make_shared<Device>(false));
    // This press only starts the cooldown; the next one, made during it, brings up the offer.
    pressHint();
    ASSERT_TRUE(h.tap("interface_1.hint"));
    ASSERT_TRUE(h.tap("Button_yes"));
    h.advance(0.5f);
    ASSERT_TRUE(h.isShown("no_internet"));
    EXPECT_EQ(h.textOf("no_internet.txt_up"), t("TEXT_UP"));
    EXPECT_EQ(h.textOf("no_internet.txt_bottom"), t("TEXT_BOTTOM"));
    EXPECT_EQ(h.textOf("no_internet.btn_ok"), t("Ok"));
    EXPECT_FALSE(h.isShown(DesktopAdMobPlugin::kOverlayName));
    ASSERT_TRUE(h.tap("no_internet.btn_ok"));
    h.advance(0.5f);
    EXPECT_FALSE(h.isShown("no_internet"));
    EXPECT_GT(rest(), 0) << "no video, no reward";
}

namespace {
constexpr const char* kSaveFile = "save.db";

// A game on a save file: the persistent store under the engine, the game's persistent save store over it.
class PersistentDemo : public DemoHint {
protected:
    explicit PersistentDemo(const std::string& file)
        : DemoHint(std::make_shared<engine::SqliteKeyValueStore>(file), std::make_shared<DBServiceImpl>()) {}
};
// A fixture built by hand inside a plain TEST, so that its lifetime can end in the middle of the
// test. The empty TestBody is needed because the base class leaves it pure virtual, and the using
// declarations open protected members to the test.
class FirstRun : public PersistentDemo {
public:
    explicit FirstRun(const std::string& file) : PersistentDemo(file) {}
    void TestBody() override {}
    using DemoHint::h;
    using DemoHint::pressHint;
    using DemoHint::startInTheHall;
};
// Opens up launch as well, so the test can read the restored time before it enters the room.
class SecondRun : public FirstRun {
public:
    using FirstRun::FirstRun;
    using DemoHint::launch;
};
}  // namespace

TEST(HintCooldown, SurvivesARestartThroughItsSaveKey) {
    // Declared first and therefore destroyed last, after both runs that keep their save file in
    // it.
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    {
        // The enclosing block destroys this run before the next one opens the same file.
        FirstRun run(dir.file(kSaveFile));
        run.startInTheHall();
        run.pressHint();
        run.h.advance(9.0f);
        GameApplication::saveProgress();  // what the desktop does when its window closes
    }
    TimeSaverHelper::Instance().setRestTime(0);  // nothing left in memory: the next run reads the file
    SecondRun next(dir.file(kSaveFile));
    next.launch();
    const int restored = TimeSaverHelper::Instance().getRestTime();
    // Nine seconds off 120 leave 111. The range below that allows for the ticks spent around the
    // press and the launch.
    EXPECT_GE(restored, 108);
    EXPECT_LE(restored, 110);
    ASSERT_TRUE(next.h.tap("play_btn"));
    // Long enough for one tick but not two, hence restored - 1 below.
    next.h.advance(1.2f);
    EXPECT_EQ(next.h.textOf("interface_1.txt"), RestoreHint::getRestTimeAsString(restored - 1));
}

TEST_F(DemoHint, MarkersShowOnTheRoomsItemsEveryTenSecondsOfExplorationOnly) {
    startInTheHall();
    auto markers = [&] {
        size_t count = 0;
        // The callback returns false for every node, so the search never stops early and works as
        // a walk over the whole tree. A node that is not a sprite adds 0.
        h.findFirst([&](engine::Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            count += sprite && sprite->getTextureName() == ServiceHintImpl::kMarkerImage;
            return false;
        });
        return count;
    };
    // The count started with the room, about half a second ago; the first marking comes at its tenth tick.
    h.advance(8.0f);
    // About 8.5 seconds since the room opened, still short of the tenth tick.
    EXPECT_EQ(markers(), 0u);
    // Now about 11 seconds: past the tenth tick, yet within the 2.4 seconds a marker lasts.
    h.advance(2.5f);
    const size_t marked = markers();
    ASSERT_GT(marked, 0u);
    engine::Node* matches = h.find("hall_matches");
    EXPECT_TRUE(h.findFirst([&](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        // A marker carries no name of its item here, so the test recognises it by image and by
        // position.
        return sprite && sprite->getTextureName() == ServiceHintImpl::kMarkerImage &&
               sprite->getPosition() == matches->getPosition();
    })) << "one sits on the matches";
    h.advance(ServiceHintImpl::kMarkerSeconds);
    EXPECT_EQ(markers(), 0u) << "gone after 2.4 s";

    // A close-up open: no markers, and the count starts again when it closes.
    ASSERT_TRUE(h.tap("hall_clock"));
    // Longer than the ten-second interval, so a count that kept running behind the close-up would
    // have placed markers by now.
    h.advance(15.0f);
    EXPECT_EQ(markers(), 0u);
    ASSERT_TRUE(h.tap("close"));
    // A count merely paused by the close-up would reach ten within this step; one that starts
    // again stands at about 8.5.
    h.advance(8.5f);
    EXPECT_EQ(markers(), 0u);
    h.advance(2.0f);
    EXPECT_EQ(markers(), marked);
}
