#include "app/ServiceProvider.h"

#include "ads/AdsServiceImpl.h"
#include "engine/app/ProcessState.h"
#include "hints/ServiceHintImpl.h"
#include "hints/ServiceScenarioHintImpl.h"
#include "inventory/ToolServiceImpl.h"
#include "map/ServiceMapImpl.h"
#include "navigation/GameServiceImpl.h"
#include "navigation/HistoryServiceImpl.h"
#include "navigation/UserServiceImpl.h"
#include "platform/ServiceDeviceAndroidPlatform.h"
#include "save/DBServiceImplDebug.h"
#include "sound/SoundServiceImpl.h"

ServiceProvider& ServiceProvider::getInstance() {
    return engine::ProcessState::get<ServiceProvider>([] { return new ServiceProvider(); });
}

// The singletons that save at exit fetch the provider while they are built, so the process-state store,
// which destroys in the reverse order of builds, destroys them before it (and the store it holds).
ServiceProvider::ServiceProvider()
    : user_(std::make_shared<UserServiceImpl>()),
      tool_(std::make_shared<ToolServiceImpl>()),
      db_(std::make_shared<DBServiceImplDebug>()),
      history_(std::make_shared<HistoryServiceImpl>()),
      game_(std::make_shared<GameServiceImpl>()),
      devicePlatform_(std::make_shared<ServiceDeviceAndroidPlatform>()),
      sound_(std::make_shared<SoundServiceImpl>()),
      ads_(std::make_shared<AdsServiceImpl>()),
      hint_(std::make_shared<ServiceHintImpl>()),
      map_(std::make_shared<ServiceMapImpl>()),
      scenarioHint_(std::make_shared<ServiceScenarioHintImpl>()) {}

ServiceProvider::~ServiceProvider() = default;
