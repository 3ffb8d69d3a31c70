// The one service locator of the game. It decides once, when it is first used, which implementation stands
// behind each service; a few can be replaced before the game starts (the desktop installs the persistent save
// store). Callers fetch a service for one operation and drop it: keep no service pointer beyond that.
#pragma once

#include <memory>

#include "ads/IAdsService.h"
#include "save/DBService.h"
#include "navigation/IGameService.h"
#include "navigation/IHistoryService.h"
#include "sound/ISoundService.h"
#include "navigation/IUserService.h"
#include "hints/IServiceHint.h"
#include "hints/ServiceScenarioHint.h"
#include "inventory/ToolService.h"
#include "map/ServiceMap.h"
#include "platform/IServiceDevicePlatform.h"

class ServiceProvider {
public:
    static ServiceProvider& getInstance();

    std::shared_ptr<IUserService> getUserService() const { return user_; }
    std::shared_ptr<ToolService> getToolService() const { return tool_; }
    std::shared_ptr<DBService> getDbService() const { return db_; }
    std::shared_ptr<IHistoryService> getHistoryService() const { return history_; }
    std::shared_ptr<IGameService> getGameService() const { return game_; }
    std::shared_ptr<IServiceDevicePlatform> getDevicePlatform() const { return devicePlatform_; }
    std::shared_ptr<ISoundService> getSoundService() const { return sound_; }
    std::shared_ptr<IAdsService> getAdsService() const { return ads_; }
    std::shared_ptr<IServiceHint> getHintService() const { return hint_; }
    void setHintService(std::shared_ptr<IServiceHint> service) { hint_ = std::move(service); }
    std::shared_ptr<ServiceMap> getServiceMap() const { return map_; }
    std::shared_ptr<ServiceScenarioHint> getServiceScenarioHint() const { return scenarioHint_; }

    void setUserService(std::shared_ptr<IUserService> service) { user_ = std::move(service); }
    void setToolService(std::shared_ptr<ToolService> service) { tool_ = std::move(service); }
    void setDbService(std::shared_ptr<DBService> service) { db_ = std::move(service); }
    void setHistoryService(std::shared_ptr<IHistoryService> service) { history_ = std::move(service); }
    void setServiceMap(std::shared_ptr<ServiceMap> service) { map_ = std::move(service); }
    // Tests stand in for the platform and for navigation.
    void setGameService(std::shared_ptr<IGameService> service) { game_ = std::move(service); }
    void setDevicePlatform(std::shared_ptr<IServiceDevicePlatform> service) { devicePlatform_ = std::move(service); }

    ~ServiceProvider();

private:
    ServiceProvider();
    // Slots in construction order; released in reverse order when the process-state store destroys the
    // provider (at a fresh game or at exit).
    std::shared_ptr<IUserService> user_;
    std::shared_ptr<ToolService> tool_;
    std::shared_ptr<DBService> db_;
    std::shared_ptr<IHistoryService> history_;
    std::shared_ptr<IGameService> game_;
    std::shared_ptr<IServiceDevicePlatform> devicePlatform_;
    std::shared_ptr<ISoundService> sound_;
    std::shared_ptr<IAdsService> ads_;
    std::shared_ptr<IServiceHint> hint_;
    std::shared_ptr<ServiceMap> map_;
    std::shared_ptr<ServiceScenarioHint> scenarioHint_;
};
