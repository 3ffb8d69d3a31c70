// Every test starts on a fresh game even when it shares its process with the test before it: the first of
// two tests run in one process fills the process-wide records of the game and the engine, the second sees
// none of them. The pair runs as a second process of this program, in that order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/ServiceProvider.h"
#include "app/TouchEventManager.h"
#include "engine/app/Device.h"
#include "engine/assets/FileUtils.h"
#include "hints/TimeSaverHelper.h"
#include "hints/ZoomZoneState.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "navigation/UserServiceSingleton.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "save/DBSaverHelper.h"
#include "sound/SoundServiceImplHelper.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

constexpr const char* kWatchedType = "written_by_an_earlier_test";

// A factory the registry never had: registering it is state the registry keeps.
class FactoryForTheRecord : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>*, const std::string&) const override {
        return PoolStrategyZoomZone::Instance().getNullStrategy();
    }
};

TEST(FreshGameRecords, DISABLED_AWritesARecordInEverySingleton) {
    ServiceProvider::getInstance().getDbService()->setBooleanByKey("left_behind", true);
    UserServiceSingleton::Instance().setCurrentLocationID("elsewhere");
    HistoryServiceImplSingletonImpl::getInstance().stack().push_back("elsewhere");
    TimeSaverHelper::Instance().setRestTime(99);
    CacheWindow::Instance().setOpen(true);
    ZoomZoneState::Instance().setZoomZoneId("left_open");
    SoundServiceImplHelper::Instance().current = "sound/left.mp3";
    TouchEventManager::getInstance().setIsCanTouch(false);
    PoolStrategyZoomZone::Instance().setFactoryForTest(kWatchedType, std::make_shared<FactoryForTheRecord>());
    engine::FileUtils::instance().addSearchPath("/left/behind");
    engine::Device::setLanguage("xx");
    EXPECT_TRUE(PoolStrategyZoomZone::Instance().hasTypeName(kWatchedType));
}

TEST(FreshGameRecords, DISABLED_BSeesNoneOfThem) {
    EXPECT_TRUE(DBSaverHelper::getInstance().booleans.empty());
    EXPECT_FALSE(ServiceProvider::getInstance().getDbService()->getBooleanByKey("left_behind"));
    EXPECT_EQ(UserServiceSingleton::Instance().getCurrentLocationID(), UserServiceSingleton::kFirstLocation);
    EXPECT_TRUE(HistoryServiceImplSingletonImpl::getInstance().stack().empty());
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 0);
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_EQ(ZoomZoneState::Instance().getZoomZoneId(), "");
    EXPECT_EQ(SoundServiceImplHelper::Instance().current, "");
    EXPECT_TRUE(TouchEventManager::getInstance().canTouch());
    EXPECT_FALSE(PoolStrategyZoomZone::Instance().hasTypeName(kWatchedType));
    EXPECT_TRUE(engine::FileUtils::instance().searchPaths().empty());
    EXPECT_NE(engine::Device::getCurrentLanguageCode(), "xx");
}

TEST(FreshGame, ARecordWrittenByOneTestIsNotSeenByTheNext) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string log = dir.file("pair.log");
    const int status = std::system(("timeout 120 '" + self +
                                    "' --gtest_also_run_disabled_tests --gtest_filter='FreshGameRecords.DISABLED_*' > '" +
                                    log + "' 2>&1")
                                       .c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    EXPECT_NE(text.str().find("[  PASSED  ] 2 tests"), std::string::npos) << text.str();
}

}  // namespace
