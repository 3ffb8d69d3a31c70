// What the application shell's tests share: a harness on the app_game fixture pack and every process-wide
// singleton of the shell back in its fresh state, so that no test depends on another one run before it in
// the same process.
#pragma once

#include <gtest/gtest.h>


#include <memory>
#include <string>

#include "ads/AdMobPlugin.h"
#include "ads/AdsServiceImplSingleton.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/TouchEventManager.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/testing/Harness.h"
#include "hints/TimeSaverHelper.h"
#include "location/RegistryComponent.h"
#include "navigation/GameServiceImpl.h"
#include "navigation/HistoryServiceImpl.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "navigation/UserServiceImpl.h"
#include "navigation/UserServiceSingleton.h"
#include "platform/ServiceDeviceAndroidPlatform.h"
#include "save/DBSaverHelper.h"
#include "save/DBServiceImplDebug.h"
#include "sound/SoundServiceImplHelper.h"

namespace app_test {

inline std::string fixture(const std::string& name) {
    return std::string(DREAD_FIXTURES_DIR) + "/" + name;
}
inline const std::string kGamePack = fixture("app_game");

inline engine::testing::HarnessOptions options(const std::string& pack = kGamePack) {
    engine::testing::HarnessOptions o;
    o.contentDir = pack;
    return o;
}

// A harness on the fixture pack (so a fresh game); launch() starts the game at its main menu.
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(engine::testing::HarnessOptions o = options()) : h(std::move(o)) {}

    void launch() { ASSERT_TRUE(h.launch(app)) << "the game did not start"; }

    engine::testing::Harness h;
    GameApplication app{kGamePack};
};

}  // namespace app_test
