#include "ads/AdsServiceImplSingleton.h"

AdsServiceImplSingleton& AdsServiceImplSingleton::Instance() {
    static AdsServiceImplSingleton singleton;
    return singleton;
}

AdsServiceImplSingleton::AdsServiceImplSingleton() : listener_(std::make_unique<AdMobListenerImpl>()) {
    attach();
}

// The plug-in holder was created before this singleton (attach() used it), so it is still alive here.
AdsServiceImplSingleton::~AdsServiceImplSingleton() {
    AdMobPlugin::instance().setListener(nullptr);
}

void AdsServiceImplSingleton::attach() {
    AdMobPlugin::instance().setListener(listener_.get());
}
