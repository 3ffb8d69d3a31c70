// Every process-wide record of the game back to the state of a fresh process, on the harness's store and
// search paths. Every game test fixture calls it once its harness exists, so that no test depends on what
// another one ran before it in the same process.
#pragma once

#include <memory>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"
#include "app/DBSaverHelper.h"
#include "app/DBServiceImplDebug.h"
#include "app/GameServiceImpl.h"
#include "app/HistoryServiceImpl.h"
#include "app/HistoryServiceImplSingletonImpl.h"
#include "app/ServiceProvider.h"
#include "app/SoundServiceImplHelper.h"
#include "app/TouchEventManager.h"
#include "app/Translator.h"
#include "app/UserServiceImpl.h"
#include "app/UserServiceSingleton.h"
#include "data/DataGame.h"
#include "engine/layout/LayoutReader.h"
#include "hints/TimeSaverHelper.h"
#include "hints/ZoomZoneState.h"
#include "inventory/HelperListTools.h"
#include "inventory/ToolServiceSingleton.h"
#include "location/RegistryComponent.h"
#include "platform/ServiceDeviceAndroidPlatform.h"
#include "puzzles/CacheWindow.h"
#include "puzzles/DataHolder.h"
#include "puzzles/StoreLinks.h"

namespace game_test {

inline void resetGameState(std::shared_ptr<DBService> db = std::make_shared<DBServiceImplDebug>()) {
    ServiceProvider& services = ServiceProvider::getInstance();
    services.setDbService(std::move(db));
    services.setUserService(std::make_shared<UserServiceImpl>());
    services.setHistoryService(std::make_shared<HistoryServiceImpl>());
    services.setGameService(std::make_shared<GameServiceImpl>());
    services.setDevicePlatform(std::make_shared<ServiceDeviceAndroidPlatform>());
    DBSaverHelper::getInstance().reset();
    UserServiceSingleton::Instance().load();
    HistoryServiceImplSingletonImpl::getInstance().load();
    TimeSaverHelper::Instance().load();
    SoundServiceImplHelper::Instance().reset();
    TouchEventManager::getInstance().clearEvents();
    TouchEventManager::getInstance().setIsCanTouch(true);
    RegistryComponent::Instance().resetForTest();
    HelperListTools::Instance().resetForTest();
    ToolServiceSingleton::Instance().reset();
    CacheWindow::Instance().setOpen(false);
    ZoomZoneState::Instance().reset();
    DataHolder::Instance().reset();
    StoreLinks::Instance().reset();
    engine::LayoutReader::clearCache();
    Translator::Instance().reset();
    DataGame::reloadInstance();
    AdMobPlugin::install(nullptr);
    AdsServiceImplSingleton::Instance().attach();
}

}  // namespace game_test
