// The advertising state of the process: the one listener registered with the ad plug-in. Created the first
// time a scene tells the ad service it started; until then reward callbacks have no listener.
#pragma once

#include <memory>

#include "ads/AdMobListenerImpl.h"

class AdsServiceImplSingleton {
public:
    static AdsServiceImplSingleton& Instance();
    ~AdsServiceImplSingleton();

    AdMobListenerImpl& listener() { return *listener_; }
    // Registers the listener with the plug-in installed now (done at creation; again after installing a
    // different plug-in).
    void attach();

private:
    AdsServiceImplSingleton();
    std::unique_ptr<AdMobListenerImpl> listener_;
};
