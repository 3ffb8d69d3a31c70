/*
 * Plays a pretend reward video over the running scene and reports its course to the listener.
 * cache() records when a placement becomes ready, show() uses up that record and builds the
 * overlay, and the close button, the Back key and the timed action all end in finish(). That
 * removes the overlay, grants the reward if the video ran to its end, and starts the next load.
 * The plug-in holds the overlay only weakly, so an expired pointer means nothing is showing.
 */
#include "ads/DesktopAdMobPlugin.h"

#include <utility>

#include "app/Helper.h"
#include "engine/app/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kOverlayZOrder = 1 << 30;
constexpr const char* kCountdownKey = "desktop_reward_video_countdown";
const engine::Color4B kShade{0, 0, 0, 235};
const engine::Color4B kCloseBackground{90, 90, 90, 255};
constexpr float kTitleFontSize = 40.f;
constexpr float kBodyFontSize = 26.f;
const engine::Size kCloseSize{160.f, 56.f};
constexpr float kMargin = 24.f;
constexpr const char* kCloseButtonName = DesktopAdMobPlugin::kCloseButtonName;

double now() {
    return engine::Director::instance().getTotalTime();
}

// The overlay covers the screen and places its parts by it, again whenever the window is resized.
class Overlay : public engine::Layout {
public:
    const char* typeName() const override { return "DesktopRewardVideo"; }

    // Finds the parts by name and skips missing ones, so it can run at any stage of building. On a
    // 1280 x 720 screen the close button lands at x = 1280 - 160 - 24 = 1096 and y = 720 - 56 - 24
    // = 640.
    void place() {
        const engine::Size screen = engine::Director::instance().getVisibleSize();
        setContentSize(screen);
        setPosition(engine::Director::instance().getVisibleOrigin());
        if (engine::Node* shade = getChildByName("shade")) shade->setContentSize(screen);
        const std::pair<const char*, float> lines[] = {
            {"title", 0.62f}, {"subtitle", 0.52f}, {"countdown", 0.42f}};
        for (const auto& [name, height] : lines)
            if (engine::Node* text = getChildByName(name))
                text->setPosition(screen.width * 0.5f, screen.height * height);
        const engine::Vec2 corner{screen.width - kCloseSize.width - kMargin,
                                  screen.height - kCloseSize.height - kMargin};
        for (const char* name : {"close_background", kCloseButtonName})
            if (engine::Node* node = getChildByName(name)) node->setPosition(corner);
    }

    void onViewResized() override {
        engine::Layout::onViewResized();
        place();
    }
};

std::string remainingText(int seconds) {
    return "The video ends in " + Helper::getStringFromType<int>(seconds) +
           " s. Closing it now gives no reward.";
}
}  // namespace

void DesktopAdMobPlugin::cache(const std::string& placement) {
    // A repeated request keeps the first ready time; otherwise asking again and again would
    // postpone the load forever.
    if (readyAt_.count(placement)) return;
    readyAt_[placement] = now() + kLoadSeconds;
}

bool DesktopAdMobPlugin::isAvailable(const std::string& placement) {
    auto it = readyAt_.find(placement);
    if (it == readyAt_.end()) return false;
    const double t = now();
    // The second test covers a restarted clock. A placement cached at 100 is ready at 101.5; if
    // the clock then reads 0, that is below 101.5 - 1.5 = 100, a moment before the request was
    // made, so it counts as loaded.
    return t >= it->second || t < it->second - kLoadSeconds;
}

bool DesktopAdMobPlugin::isShowing() const {
    return !overlay_.expired();
}

void DesktopAdMobPlugin::show(const std::string& placement) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // Without a scene, or with a video already on screen, the call returns without telling the
    // listener.
    if (!scene || isShowing()) return;
    if (!isAvailable(placement)) {
        engine::log("ads: \"%s\" is not loaded yet; nothing is shown", placement.c_str());
        if (listener_) listener_->adViewDidFailToPresentWithError(placement, "not loaded");
        return;
    }
    // One load pays for one show; finish() requests the next.
    readyAt_.erase(placement);
    if (listener_) listener_->adViewWillPresentScreen(placement);

    // A touch-enabled layout swallows every touch that lands on it, so the game below sees none.
    auto overlay = std::make_shared<Overlay>();
    overlay->setName(kOverlayName);
    overlay->setTouchEnabled(true);
    auto shade = engine::LayerColor::create(kShade);
    shade->setName("shade");
    overlay->addChild(shade);
    auto title = engine::Text::create("REWARD VIDEO", "", kTitleFontSize);
    title->setName("title");
    overlay->addChild(title);
    auto subtitle =
        engine::Text::create("Desktop stand-in for an advertisement: no network is used.", "", kBodyFontSize);
    subtitle->setName("subtitle");
    overlay->addChild(subtitle);
    auto countdown = engine::Text::create(remainingText(static_cast<int>(kVideoSeconds)), "", kBodyFontSize);
    countdown->setName("countdown");
    overlay->addChild(countdown);
    for (engine::Text* text : {title.get(), subtitle.get(), countdown.get()})
        text->setAnchorPoint({0.5f, 0.5f});

    auto closeBackground = engine::LayerColor::create(kCloseBackground, kCloseSize.width, kCloseSize.height);
    closeBackground->setName("close_background");
    overlay->addChild(closeBackground);
    auto close = engine::Button::create();
    close->setName(kCloseButtonName);
    close->ignoreContentAdaptWithSize(false);
    close->setContentSize(kCloseSize);
    close->setTitleText("Close");
    close->setTitleFontSize(kBodyFontSize);
    overlay->addChild(close);
    // Has to come after the children are added, since it looks them up by name.
    overlay->place();

    scene->addChild(overlay, kOverlayZOrder);
    overlay_ = overlay;
    close_ = close;
    showing_ = placement;

    // The overlay may outlive a replaced plug-in (tests install their own): hold it weakly.
    std::weak_ptr<DesktopAdMobPlugin> weak = weak_from_this();
    close->addTouchEventListener([weak, placement](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (auto self = weak.lock()) self->finish(placement, false);
    });
    // Shared by the copies of the callback. The label reads 4, 3, 2, 1 and stays at 1 until the
    // video ends, so it never shows 0. The raw label pointer relies on the overlay owning both the
    // label and this schedule.
    auto left = std::make_shared<int>(static_cast<int>(kVideoSeconds));
    engine::Text* countdownLabel = countdown.get();
    overlay->schedule(
        [left, countdownLabel](float) {
            if (*left > 1) countdownLabel->setString(remainingText(--*left));
        },
        1.0f, kCountdownKey);
    // The reward hangs on this delay, not on the countdown text, which is display only.
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(kVideoSeconds),
                                                engine::CallFunc::create([weak, placement] {
                                                    if (auto self = weak.lock())
                                                        self->finish(placement, true);
                                                })));
}

bool DesktopAdMobPlugin::takeBack() {
    if (!isShowing()) return false;
    std::shared_ptr<engine::Node> close = close_.lock();
    auto* button = dynamic_cast<engine::Widget*>(close.get());
    // A hidden or disabled Close means the video may not be ended yet; the key is still consumed
    // below, so the game does not react to it.
    if (button && button->isVisibleInTree() && button->isEnabled()) finish(showing_, false);
    return true;
}

void DesktopAdMobPlugin::finish(const std::string& placement, bool rewarded) {
    std::shared_ptr<engine::Node> overlay = overlay_.lock();
    // Makes a second ending harmless: once the overlay is gone there is no further reward or
    // callback.
    if (!overlay) return;
    if (listener_) listener_->adViewWillDismissScreen(placement);
    // Cleared before the removal and the later callbacks, so isShowing() is already false when the
    // listener hears of the reward. The local pointer keeps the node alive until this method
    // returns.
    overlay_.reset();
    overlay->removeFromParent();
    if (rewarded && listener_) listener_->reward(placement, kRewardCurrency, kRewardAmount);
    if (listener_) listener_->adViewDidDismissScreen(placement);
    cache(placement);
}
