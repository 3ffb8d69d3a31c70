// Progress survives a restart: one process plays and closes, the desktop build starts on the same save file
// and closes again, and a third process finds everything as the first left it. The two game phases are
// this test program itself, started again with one DISABLED_ test selected.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AppTestSupport.h"
#include "engine/core/Director.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/ui/Button.h"
#include "location/GameScene.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/TempDir.h"

namespace {
constexpr const char* kSaveFileVariable = "DREAD_TEST_SAVE_FILE";

class PersistencePhase : public ::testing::Test {
protected:
    void SetUp() override {
        const char* file = std::getenv(kSaveFileVariable);
        if (!file) GTEST_SKIP() << "runs only as a phase of Persistence.WhatOneRunWritesTheNextRunReads";
        engine::testing::HarnessOptions o = app_test::options();
        o.store = std::make_shared<engine::SqliteKeyValueStore>(file);
        h = std::make_unique<engine::testing::Harness>(o);
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
        ASSERT_TRUE(h->launch(app));
    }
    std::unique_ptr<engine::testing::Harness> h;
    GameApplication app{app_test::kGamePack};
};

struct ProcessResult {
    int status = -1;
    std::string output;
};

// A run that hangs is stopped after two minutes.
ProcessResult run(const std::string& command, const std::string& logFile) {
    ProcessResult r;
    r.status = std::system(("timeout 120 " + command + " > '" + logFile + "' 2>&1").c_str());
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
}

std::string self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}
}  // namespace

// First run: switch the music off, start a new game, take a tool, walk into the next room, close.
TEST_F(PersistencePhase, DISABLED_Play) {
    h->tap("btn_no_sound");
    h->tap("new_game_btn");
    h->advance(0.5f);
    h->tap("skip_video");
    h->advance(1.1f);
    ASSERT_NE(h->findOfType<GameScene>(), nullptr);
    ServiceProvider::getInstance().getToolService()->onFound("key");
    ServiceProvider::getInstance().getGameService()->goNextLocation("first");
    h->advance(1.1f);
    GameApplication::saveProgress();  // what the desktop does when its window closes
}

// Last run: everything the first run did is still there.
TEST_F(PersistencePhase, DISABLED_Resume) {
    auto* music = dynamic_cast<engine::Button*>(h->find("btn_no_sound"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getNormalTextureName(), "common/button_sound_off.png");
    EXPECT_EQ(h->audio().countOf(engine::RecordingAudio::CallKind::PlayBackgroundMusic), 0u);
    EXPECT_TRUE(ServiceProvider::getInstance().getToolService()->wasFound("key"));
    EXPECT_EQ(ServiceProvider::getInstance().getHistoryService()->getPreviousLocation().value_or(""), "zero");
    h->tap("play_btn");  // the intro was seen: straight to the room
    auto* room = h->findOfType<GameScene>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getLocationData().id, "first");
}

TEST(Persistence, WhatOneRunWritesTheNextRunReads) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string save = dir.file("save.db");
    const std::string env = std::string("env ") + kSaveFileVariable + "='" + save + "' ";
    const std::string phase = " --gtest_also_run_disabled_tests --gtest_filter=PersistencePhase.DISABLED_";

    ProcessResult first = run(env + "'" + self() + "'" + phase + "Play", dir.file("play.log"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(first.output.find("[  SKIPPED ]"), std::string::npos) << first.output;
#ifdef DREAD_EXE
    // The desktop build on the same file: it reads the progress, shows the menu and saves on closing.
    ProcessResult desktop = run(std::string("'") + DREAD_EXE + "' play --save '" + save + "' --res '" +
                                    app_test::kGamePack + "' --frames 30",
                                dir.file("dread.log"));
    ASSERT_EQ(desktop.status, 0) << desktop.output;
#endif
    ProcessResult last = run(env + "'" + self() + "'" + phase + "Resume", dir.file("resume.log"));
    EXPECT_EQ(last.status, 0) << last.output;
    EXPECT_NE(last.output.find("[  PASSED  ] 1 test"), std::string::npos) << last.output;
}

#ifdef DREAD_EXE
TEST(Persistence, TheDesktopBuildWritesItsExitStateThroughThePersistentStore) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string dread =
        std::string("'") + DREAD_EXE + "' play --res '" + app_test::kGamePack + "' --frames 5";
    const std::string save = dir.file("save.db");
    ProcessResult saved = run(dread + " --save '" + save + "'", dir.file("saved.log"));
    ASSERT_EQ(saved.status, 0) << saved.output;
    {
        engine::SqliteKeyValueStore file(save);
        ASSERT_TRUE(file.ok()) << file.error();
        EXPECT_EQ(file.getString("CURRENT_LOCATIONPrefix_Key"), "zero");
        EXPECT_EQ(file.getString("String_Key_in_DB"),
                  "|CURRENT_LOCATIONPrefix_Key|history_servicePrefix_Key");
    }
    const std::string home = dir.file("home");
    ProcessResult ephemeral =
        run("env HOME='" + home + "' XDG_DATA_HOME= " + dread + " --ephemeral", dir.file("ephemeral.log"));
    ASSERT_EQ(ephemeral.status, 0) << ephemeral.output;
    // (The GL driver may keep a shader cache under HOME; the game's own folder must not appear.)
    EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/dread")) << "an ephemeral run saves nothing";
}
#endif
