#include "ads/AdsServiceImplSingleton.h"

#include "engine/app/ProcessState.h"

AdsServiceImplSingleton& AdsServiceImplSingleton::Instance() {
    return engine::ProcessState::get<AdsServiceImplSingleton>([] { return new AdsServiceImplSingleton(); });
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
