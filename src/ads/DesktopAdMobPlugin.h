// The desktop's stand-in for the ad SDK, so that the reward flow can be played without a network: a cached
// placement "loads" after kLoadSeconds of game time; show() covers the running scene with a clearly
// labelled full-screen "reward video" overlay that counts down kVideoSeconds and then grants the reward
// (the listener's reward callback) and closes. Its close button ends the video early, without a reward, as
// skipping a real rewarded video does; Esc does what Close does. After a show the placement loads again by itself.
//
// Game thread only; time is the engine's frame time, so the overlay stands still in the background.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/AdMobPlugin.h"

namespace engine {
class Node;
}

class DesktopAdMobPlugin : public AdMobPlugin, public std::enable_shared_from_this<DesktopAdMobPlugin> {
public:
    static constexpr double kLoadSeconds = 1.5;
    static constexpr float kVideoSeconds = 4.0f;
    // Names inside the overlay (the overlay itself is kOverlayName), for players' scripts and tests.
    static constexpr const char* kOverlayName = "desktop_reward_video";
    static constexpr const char* kCloseButtonName = "desktop_reward_video_close";
    static constexpr const char* kRewardCurrency = "hint";
    static constexpr double kRewardAmount = 1.0;

    void init() override {}
    void setTestDevices(const std::string& deviceIds) override { testDevices_ = deviceIds; }
    void cache(const std::string& placement) override;
    bool isAvailable(const std::string& placement) override;
    void show(const std::string& placement) override;
    void setListener(AdMobListener* listener) override { listener_ = listener; }
    // While the overlay shows: closes it as its Close does (no reward) when Close is shown and enabled.
    bool takeBack() override;

    // True while the overlay is on screen.
    bool isShowing() const;

private:
    void finish(const std::string& placement, bool rewarded);

    std::string testDevices_;
    AdMobListener* listener_ = nullptr;
    // Placement -> frame time at which it counts as loaded. The engine's clock restarts when the engine is
    // reset (tests), so a time in the future beyond the load delay counts as loaded too.
    std::map<std::string, double> readyAt_;
    std::weak_ptr<engine::Node> overlay_;  // expires with its scene
    std::weak_ptr<engine::Node> close_;    // the overlay's close button
    std::string showing_;                  // the placement the overlay shows
};
