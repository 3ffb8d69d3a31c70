#include <cctype>

#include "../app/AppTestSupport.h"
#include "ads/AdsServiceImpl.h"
#include "ads/DesktopAdMobPlugin.h"
#include "scenes/MenuScene.h"

using app_test::ShellTest;

namespace {
// Records what the game asks of the ad SDK.
class RecordingPlugin : public AdMobPlugin {
public:
    void init() override { calls.push_back("init"); }
    void setTestDevices(const std::string& ids) override {
        calls.push_back("setTestDevices");
        testDevices = ids;
    }
    void cache(const std::string& placement) override { calls.push_back("cache " + placement); }
    // Only the reward placement can become available; between_screen stays unavailable even with
    // loaded set.
    bool isAvailable(const std::string& placement) override { return loaded && placement == "reward_ads"; }
    void show(const std::string& placement) override { calls.push_back("show " + placement); }
    void setListener(AdMobListener* l) override { listener = l; }

    std::vector<std::string> calls;
    std::string testDevices;
    bool loaded = false;
    AdMobListener* listener = nullptr;
};

class Ads : public ShellTest {
protected:
    // The plugin member is initialized before this body runs, although it is declared further
    // down. Install comes before attach, the same order a test uses to swap plug-ins.
    Ads() {
        AdMobPlugin::install(plugin);
        AdsServiceImplSingleton::Instance().attach();
    }
    ~Ads() override { AdMobPlugin::install(nullptr); }
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    std::shared_ptr<IAdsService> ads() { return ServiceProvider::getInstance().getAdsService(); }
};
}  // namespace

TEST_F(Ads, StartUpPreparesThePlugInAndPreloadsBothPlacements) {
    launch();
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"init", "setTestDevices", "cache reward_ads",
                                                       "cache between_screen"}));
    ASSERT_EQ(plugin->testDevices.size(), 32u);
    // isxdigit accepts both cases, so lower case is ruled out separately: 'A' and '7' pass, 'a'
    // fails.
    for (char c : plugin->testDevices)
        EXPECT_TRUE(std::isxdigit(c) && !std::islower(c)) << plugin->testDevices;
}

TEST_F(Ads, ARewardVideoIsRequestedWhenMissingAndShownInAnyCase) {
    ads()->showRewardAds();
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"cache reward_ads", "show reward_ads"}));
    plugin->calls.clear();
    plugin->loaded = true;
    ads()->showRewardAds();
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"show reward_ads"}));
}

TEST_F(Ads, AnyRewardEndsTheHintCooldownAtOnce) {
    ads()->onStartScene();
    ASSERT_NE(plugin->listener, nullptr);
    for (const char* placement : {"reward_ads", "between_screen"}) {
        // Set again for each placement, otherwise the second pass would find the 0 left by the
        // first and prove nothing.
        TimeSaverHelper::Instance().setRestTime(80);
        plugin->listener->reward(placement, "coins", 0.0);
        EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 0) << placement;
    }
}

TEST_F(Ads, TheDesktopStandInPlaysAVideoThenRewards) {
    launch();
    auto desktop = std::make_shared<DesktopAdMobPlugin>();
    AdMobPlugin::install(desktop);
    AdsServiceImplSingleton::Instance().attach();
    TimeSaverHelper::Instance().setRestTime(80);

    ads()->showRewardAds();  // nothing loaded: it starts loading and shows nothing yet
    EXPECT_FALSE(desktop->isShowing());
    h.advance(1.6f);
    ads()->showRewardAds();
    ASSERT_TRUE(desktop->isShowing());
    EXPECT_TRUE(h.isShown(DesktopAdMobPlugin::kCloseButtonName));
    h.tap("play_btn");  // the overlay keeps the game below from being touched
    EXPECT_FALSE(ServiceProvider::getInstance().getDbService()->getBooleanByKey("intero_video"));
    h.advance(3.0f);
    // After 3.0 seconds nothing is given yet; by 4.1 the video has closed and the reward has
    // arrived.
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 80);
    h.advance(1.1f);
    EXPECT_FALSE(desktop->isShowing());
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 0);

    // Closed early, the video gives nothing.
    TimeSaverHelper::Instance().setRestTime(80);
    // No request comes before this wait, so the next video has to be ready without one.
    h.advance(1.6f);
    ads()->showRewardAds();
    ASSERT_TRUE(desktop->isShowing());
    h.tap(DesktopAdMobPlugin::kCloseButtonName);
    EXPECT_FALSE(desktop->isShowing());
    // Longer than the 4.1 seconds of the full run above, so a late reward would show.
    h.advance(5.f);
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 80);
}
