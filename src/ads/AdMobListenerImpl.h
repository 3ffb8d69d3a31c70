// The game's listener for the ad plug-in: a granted reward ends the hint cooldown at once, whatever the
// placement, currency and amount. Every other callback (loads, failures, screens) is ignored: a video that
// fails simply yields no reward.
#pragma once

#include "ads/AdMobPlugin.h"

class AdMobListenerImpl : public AdMobListener {
public:
    void adViewDidReceiveAd(const std::string&) override {}
    void adViewDidFailToReceiveAdWithError(const std::string&, const std::string&) override {}
    void adViewWillPresentScreen(const std::string&) override {}
    void adViewDidDismissScreen(const std::string&) override {}
    void adViewWillDismissScreen(const std::string&) override {}
    void adViewWillLeaveApplication(const std::string&) override {}
    void reward(const std::string& name, const std::string& currency, double amount) override;
    void adViewDidFailToPresentWithError(const std::string&, const std::string&) override {}
};
