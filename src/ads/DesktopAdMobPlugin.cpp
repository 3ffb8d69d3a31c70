#include "ads/DesktopAdMobPlugin.h"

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

double now() {
    return engine::Director::instance().getTotalTime();
}

std::string remainingText(int seconds) {
    return "The video ends in " + Helper::getStringFromType<int>(seconds) +
           " s. Closing it now gives no reward.";
}
}  // namespace

void DesktopAdMobPlugin::cache(const std::string& placement) {
    if (readyAt_.count(placement)) return;
    readyAt_[placement] = now() + kLoadSeconds;
}

bool DesktopAdMobPlugin::isAvailable(const std::string& placement) {
    auto it = readyAt_.find(placement);
    if (it == readyAt_.end()) return false;
    const double t = now();
    return t >= it->second || t < it->second - kLoadSeconds;
}

bool DesktopAdMobPlugin::isShowing() const {
    return !overlay_.expired();
}

void DesktopAdMobPlugin::show(const std::string& placement) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || isShowing()) return;
    if (!isAvailable(placement)) {
        engine::log("ads: \"%s\" is not loaded yet; nothing is shown", placement.c_str());
        if (listener_) listener_->adViewDidFailToPresentWithError(placement, "not loaded");
        return;
    }
    readyAt_.erase(placement);
    if (listener_) listener_->adViewWillPresentScreen(placement);

    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    // A touch-enabled layout swallows every touch that lands on it, so the game below sees none.
    auto overlay = engine::Layout::create();
    overlay->setName(kOverlayName);
    overlay->setContentSize(screen);
    overlay->setPosition(origin);
    overlay->setTouchEnabled(true);
    overlay->addChild(engine::LayerColor::create(kShade, screen.width, screen.height));

    auto title = engine::Text::create("REWARD VIDEO", "", kTitleFontSize);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(screen.width * 0.5f, screen.height * 0.62f);
    overlay->addChild(title);
    auto subtitle =
        engine::Text::create("Desktop stand-in for an advertisement: no network is used.", "", kBodyFontSize);
    subtitle->setAnchorPoint({0.5f, 0.5f});
    subtitle->setPosition(screen.width * 0.5f, screen.height * 0.52f);
    overlay->addChild(subtitle);
    auto countdown = engine::Text::create(remainingText(static_cast<int>(kVideoSeconds)), "", kBodyFontSize);
    countdown->setAnchorPoint({0.5f, 0.5f});
    countdown->setPosition(screen.width * 0.5f, screen.height * 0.42f);
    overlay->addChild(countdown);

    auto closeBackground = engine::LayerColor::create(kCloseBackground, kCloseSize.width, kCloseSize.height);
    closeBackground->setPosition(screen.width - kCloseSize.width - kMargin,
                                 screen.height - kCloseSize.height - kMargin);
    overlay->addChild(closeBackground);
    auto close = engine::Button::create();
    close->setName(kCloseButtonName);
    close->ignoreContentAdaptWithSize(false);
    close->setContentSize(kCloseSize);
    close->setTitleText("Close");
    close->setTitleFontSize(kBodyFontSize);
    close->setPosition(closeBackground->getPosition());
    overlay->addChild(close);

    scene->addChild(overlay, kOverlayZOrder);
    overlay_ = overlay;

    // The overlay may outlive a replaced plug-in (tests install their own): hold it weakly.
    std::weak_ptr<DesktopAdMobPlugin> weak = weak_from_this();
    close->addTouchEventListener([weak, placement](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (auto self = weak.lock()) self->finish(placement, false);
    });
    auto left = std::make_shared<int>(static_cast<int>(kVideoSeconds));
    engine::Text* countdownLabel = countdown.get();
    overlay->schedule(
        [left, countdownLabel](float) {
            if (*left > 1) countdownLabel->setString(remainingText(--*left));
        },
        1.0f, kCountdownKey);
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(kVideoSeconds),
                                                engine::CallFunc::create([weak, placement] {
                                                    if (auto self = weak.lock())
                                                        self->finish(placement, true);
                                                })));
}

void DesktopAdMobPlugin::finish(const std::string& placement, bool rewarded) {
    std::shared_ptr<engine::Node> overlay = overlay_.lock();
    if (!overlay) return;
    if (listener_) listener_->adViewWillDismissScreen(placement);
    overlay_.reset();
    overlay->removeFromParent();
    if (rewarded && listener_) listener_->reward(placement, kRewardCurrency, kRewardAmount);
    if (listener_) listener_->adViewDidDismissScreen(placement);
    cache(placement);
}
