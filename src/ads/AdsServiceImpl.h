// The advertising service: scenes report that they started (which registers the reward listener the first
// time and shows nothing), and the hint window asks for a reward video.
#pragma once

#include "ads/IAdsService.h"

class AdsServiceImpl : public IAdsService {
public:
    static constexpr const char* kRewardPlacement = "reward_ads";
    static constexpr const char* kBetweenScreenPlacement = "between_screen";

    void onStartMenu() const override;
    void onStartScene() const override;
    void onStartAnimationScene() const override;
    void onStartGameOverScene() const override;
    void onStartGameEndScene() const override;
    // Asks the plug-in to load the reward video when it has none, and shows it in any case (with nothing
    // loaded nothing appears; the player may try again later).
    void showRewardAds() const override;
};
