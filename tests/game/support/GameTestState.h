// Every process-wide record of the game back to the state of a fresh process, on the harness's store and
// search paths. Every game test fixture calls it once its harness exists, so that no test depends on what
// another one ran before it in the same process.
#pragma once

#include <memory>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"
#include "app/ServiceProvider.h"
#include "app/TouchEventManager.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/layout/LayoutReader.h"
#include "hints/RegistryHintCommand.h"
#include "hints/TimeSaverHelper.h"
#include "hints/ZoomZoneState.h"
#include "inventory/HelperListTools.h"
#include "inventory/ToolServiceSingleton.h"
#include "location/RegistryComponent.h"
#include "navigation/GameServiceImpl.h"
#include "navigation/HistoryServiceImpl.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "navigation/UserServiceImpl.h"
#include "navigation/UserServiceSingleton.h"
#include "platform/ServiceDeviceAndroidPlatform.h"
#include "platform/StoreLinks.h"
#include "puzzles/steps/DataHolder.h"
#include "save/DBSaverHelper.h"
#include "save/DBServiceImplDebug.h"
#include "sound/SoundServiceImplHelper.h"
#include "windows/CacheWindow.h"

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
    RegistryHintCommand::Instance().reset();
    DataHolder::Instance().reset();
    StoreLinks::Instance().reset();
    engine::LayoutReader::clearCache();
    Translator::Instance().reset();
    DataGame::reloadInstance();
    AdMobPlugin::install(nullptr);
    AdsServiceImplSingleton::Instance().attach();
}

}  // namespace game_test
