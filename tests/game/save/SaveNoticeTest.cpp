// What the player sees when the save cannot do its job: a damaged save kept aside is said on the menu, and
// a disk that fills up in the middle of play is said at once while the game goes on, both in the player's
// language and only once.
#include <fstream>

#include "game/app/AppTestSupport.h"
#include "location/GameScene.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/ui/Text.h"
#include "save/DBServiceImpl.h"
#include "save/SaveNotice.h"
#include "support/helpers/FaultyVfs.h"
#include "support/helpers/TempDir.h"

namespace {

using test_support::FaultyVfs;

class SaveNoticeTest : public ::testing::Test {
protected:
    void TearDown() override { FaultyVfs::fault() = FaultyVfs::Fault::None; }

    void boot(const std::string& file, engine::SqliteKeyValueStore::Options storeOptions = {}) {
        engine::testing::HarnessOptions o = app_test::options();
        store = std::make_shared<engine::SqliteKeyValueStore>(file, storeOptions);
        o.store = store;
        h = std::make_unique<engine::testing::Harness>(o);
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
        ASSERT_TRUE(h->launch(app));
        h->advance(0.1f);
    }
    std::string banner() {
        auto* text = dynamic_cast<engine::Text*>(h->find(std::string(SaveNotice::kNodeName) + ".text"));
        return text && h->isShown(SaveNotice::kNodeName) ? text->getString() : std::string();
    }

    test_support::TempDir dir;
    std::shared_ptr<engine::SqliteKeyValueStore> store;
    std::unique_ptr<engine::testing::Harness> h;
    GameApplication app{app_test::kGamePack};
};

TEST_F(SaveNoticeTest, DamagedSaveIsKeptAsideAndTheMenuSaysSo) {
    const std::string file = dir.file("save.db");
    std::ofstream(file) << "not a save at all";
    boot(file);
    EXPECT_FALSE(store->keptAsidePath().empty());
    EXPECT_EQ(banner(), Translator::Instance().t("SAVE_DAMAGED_KEPT_ASIDE"));
    EXPECT_NE(banner(), "SAVE_DAMAGED_KEPT_ASIDE") << "the fixture translates the message";
    h->advance(SaveNotice::kShowSeconds + 1.f);
    EXPECT_EQ(h->find(SaveNotice::kNodeName), nullptr) << "the banner goes away";
    h->advance(1.f);
    EXPECT_EQ(h->find(SaveNotice::kNodeName), nullptr) << "and is shown once";
}

TEST_F(SaveNoticeTest, DiskFillingUpInPlayIsSaidAndTheGameGoesOn) {
    FaultyVfs::install();
    boot(dir.file("save.db"), FaultyVfs::options());
    EXPECT_EQ(banner(), "") << "nothing to say while saving works";
    store->drain();
    FaultyVfs::fault() = FaultyVfs::Fault::DiskFull;
    h->tap("new_game_btn");
    h->advance(0.1f);
    store->drain();  // the writer has met the full disk
    EXPECT_FALSE(store->ok());
    // Said on the intro, once the fade into it is over.
    h->advance(0.5f);
    EXPECT_EQ(banner(), Translator::Instance().t("SAVE_DISK_FULL"));
    // The game reads back what it wrote, and the new game goes on in memory.
    h->tap("skip_video");
    h->advance(1.1f);
    EXPECT_NE(h->findOfType<GameScene>(), nullptr);
    ServiceProvider::getInstance().getToolService()->onFound("key");
    h->advance(0.1f);
    EXPECT_TRUE(ServiceProvider::getInstance().getToolService()->wasFound("key"));
}

}  // namespace
