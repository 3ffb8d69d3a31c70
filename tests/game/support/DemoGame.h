// The demo adventure (res/) played through the harness at 960x640, launched to the main menu: the fixture of
// the tests that play the demo as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"

namespace game_test {

inline const std::string kDemoDir = std::string(DREAD_SOURCE_DIR) + "/res";

// The demo at 960x640, on the given store (the harness's own in-memory store when none).
inline engine::testing::HarnessOptions demoOptions(std::shared_ptr<engine::KeyValueStore> store = {}) {
    engine::testing::HarnessOptions o;
    o.contentDir = kDemoDir;
    o.frameSize = {960, 640};
    o.store = std::move(store);
    return o;
}

class DemoGameTest : public ::testing::Test {
protected:
    explicit DemoGameTest(std::shared_ptr<engine::KeyValueStore> store = {})
        : h(demoOptions(std::move(store))) {}

    void SetUp() override {
        ASSERT_TRUE(h.launch(app));
        h.step();
    }

    // Straight into a room, as Continue does, with the rooms before it on the history; one frame drawn.
    void enterRoom(const std::string& room, const std::vector<std::string>& before = {}) {
        ServiceProvider& services = ServiceProvider::getInstance();
        for (const std::string& earlier : before)
            services.getHistoryService()->pushLocationInHistory(earlier);
        services.getUserService()->setCurrentLocationID(room);
        engine::Director::instance().replaceScene(GameScene::createScene());
        h.step();
    }

    // The room on screen; empty when none is.
    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }

    engine::testing::Harness h;
    GameApplication app{kDemoDir};
};

}  // namespace game_test
