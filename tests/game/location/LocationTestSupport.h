// Shared set-up of the location tests: a harness on the fixture pack "location_basic", every process-wide
// record of the game back to a fresh start, and entering a room the way navigation does.
#pragma once

#include <gtest/gtest.h>


#include <memory>
#include <string>

#include "save/DBSaverHelper.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "app/ServiceProvider.h"
#include "sound/SoundServiceImplHelper.h"
#include "app/TouchEventManager.h"
#include "app/Translator.h"
#include "navigation/UserServiceSingleton.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/testing/Harness.h"
#include "hints/ZoomZoneState.h"
#include "inventory/HelperListTools.h"
#include "inventory/ToolServiceSingleton.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"

namespace location_test {

inline std::string fixtureDir(const std::string& name = "location_basic") {
    return std::string(DREAD_FIXTURES_DIR) + "/" + name;
}

class LocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::HarnessOptions options;
        options.contentDir = fixtureDir();
        harness_ = std::make_unique<engine::testing::Harness>(options);
    }

    void TearDown() override { harness_.reset(); }

    // Makes the room current and runs a new location scene for it, as navigation does (without a fade).
    GameScene* enterRoom(const std::string& roomId) {
        UserServiceSingleton::Instance().setCurrentLocationID(roomId);
        std::shared_ptr<engine::Scene> scene = GameScene::createScene();
        engine::Director& director = engine::Director::instance();
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        harness_->step();
        return runningGameScene();
    }

    GameScene* runningGameScene() const { return harness_->findOfType<GameScene>(); }

    engine::testing::Harness& h() { return *harness_; }
    static const ServiceProvider& services() { return ServiceProvider::getInstance(); }
    static bool flag(const std::string& key) { return services().getDbService()->getBooleanByKey(key); }
    static void setFlag(const std::string& key, bool value) {
        services().getDbService()->setBooleanByKey(key, value);
    }

    std::unique_ptr<engine::testing::Harness> harness_;
};

}  // namespace location_test
