/*
 * Passes scene starts and reward requests on to the ad singleton and the installed plug-in.
 */
#include "ads/AdsServiceImpl.h"

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"

void AdsServiceImpl::onStartMenu() const {
    AdsServiceImplSingleton::Instance();
}
void AdsServiceImpl::onStartScene() const {
    AdsServiceImplSingleton::Instance();
}
void AdsServiceImpl::onStartAnimationScene() const {
    AdsServiceImplSingleton::Instance();
}
void AdsServiceImpl::onStartGameOverScene() const {
    AdsServiceImplSingleton::Instance();
}
void AdsServiceImpl::onStartGameEndScene() const {
    AdsServiceImplSingleton::Instance();
}

// The show follows the load request immediately, so with a plug-in that needs time to load, the
// first request only starts loading.
void AdsServiceImpl::showRewardAds() const {
    AdMobPlugin& plugin = AdMobPlugin::instance();
    if (!plugin.isAvailable(kRewardPlacement)) plugin.cache(kRewardPlacement);
    plugin.show(kRewardPlacement);
}
