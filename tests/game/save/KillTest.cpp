// The save survives the game being killed at any moment. A child process plays the demo with the seeded
// random player on a persistent save; the test kills it with SIGKILL at a random moment, then checks the
// file: SQLite's integrity check passes, the file holds exactly the state after one of the frames the child
// committed (never half a frame: no tool used but never found, no half New Game), and Continue resumes the
// game. The next child goes on from that file, as a player starting the game again would.
//
// The suite kills 50 times; tools/kill_test.sh runs 1,000 (DREAD_KILLS).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <thread>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "cutscenes/AnimationScene.h"
#include "data/DataGame.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/random/RandomPlayer.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/TempDir.h"

namespace {

constexpr const char* kSaveVariable = "DREAD_KILL_SAVE";
constexpr const char* kJournalVariable = "DREAD_KILL_JOURNAL";
constexpr const char* kSeedVariable = "DREAD_KILL_SEED";

// The persistent store, noting the digest of what each commit is about to make durable before it does. A
// kill between the note and the end of the commit leaves the file one note behind.
class JournalingStore : public engine::SqliteKeyValueStore {
public:
    JournalingStore(const std::string& file, const std::string& journal)
        : SqliteKeyValueStore(file), journal_(::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644)) {}
    ~JournalingStore() override { ::close(journal_); }
    void commit() override {
        const std::string next = digest();
        if (next != last_) {
            const std::string line = next + "\n";
            // write(2): nothing buffered in this process, so a kill cannot lose a note that was made.
            if (::write(journal_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
            last_ = next;
        }
        SqliteKeyValueStore::commit();
    }

private:
    int journal_;
    std::string last_;
};

// The child: plays until it is killed (or, should nobody kill it, for a long while).
TEST(KillPhase, DISABLED_PlayUntilKilled) {
    const char* save = std::getenv(kSaveVariable);
    const char* journal = std::getenv(kJournalVariable);
    if (!save || !journal) GTEST_SKIP() << "runs only as a phase of KillTest";
    auto store = std::make_shared<JournalingStore>(save, journal);
    ASSERT_TRUE(store->ok()) << store->error();
    engine::testing::HarnessOptions o;
    o.contentDir = random_play::kDemo;
    o.store = store;
    const uint32_t seed = static_cast<uint32_t>(random_play::fromEnvironment(kSeedVariable, 1));
    o.seed = seed;
    engine::testing::Harness h(o);
    ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
    GameApplication app(random_play::kDemo);
    ASSERT_TRUE(h.launch(app));
    random_play::RandomPlayer player(seed, h);
    for (int i = 0; i < 1'000'000; ++i) {
        player.act();
        // Real time passes too, so that the kill lands anywhere in a long game.
        if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> result;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::string integrity(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// Boots the game on the file, as the player starting it again, and presses Continue when the menu offers it.
// Returns what is wrong ("" when the game resumed or there was nothing to resume).
std::string continueResumes(const std::string& file) {
    engine::testing::HarnessOptions o;
    o.contentDir = random_play::kDemo;
    o.store = std::make_shared<engine::SqliteKeyValueStore>(file);
    engine::testing::Harness h(o);
    ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
    GameApplication app(random_play::kDemo);
    if (!h.launch(app)) return "the game did not start";
    h.step();
    for (const auto& tool : DataGame::Instance().getAllTools()) {
        auto tools = ServiceProvider::getInstance().getToolService();
        auto db = ServiceProvider::getInstance().getDbService();
        if (db->getBooleanByKey(tool->getKeyForUsed()) && !tools->wasFound(tool->getID()))
            return "tool " + tool->getID() + " is used but was never found";
    }
    if (!h.isShown("play_btn")) return "";
    h.tapAt(engine::testing::Harness::centerOf(h.find("play_btn")));
    h.advance(2.5f);
    if (!h.findOfType<GameScene>() && !h.findOfType<AnimationScene>())
        return "Continue did not lead into the game:\n" + h.dumpTree(3);
    return "";
}

std::string self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

TEST(KillTest, KilledAtRandomMomentsTheSaveIsWholeAndResumes) {
    const int kills = random_play::fromEnvironment("DREAD_KILLS", 50);
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string save = dir.file("save.db");
    const std::string journal = dir.file("journal.txt");
    std::mt19937 random(20261224);
    std::string before = engine::MemoryKeyValueStore().digest();
    int tornOrLost = 0, integrityFailures = 0;
    for (int k = 0; k < kills; ++k) {
        std::filesystem::remove(journal);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv(kSaveVariable, save.c_str(), 1);
            setenv(kJournalVariable, journal.c_str(), 1);
            setenv(kSeedVariable, std::to_string(k + 1).c_str(), 1);
            const std::string exe = self();
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(exe.c_str(), exe.c_str(), "--gtest_also_run_disabled_tests",
                  "--gtest_filter=KillPhase.DISABLED_PlayUntilKilled", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 600)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (status " << status << ") at kill " << k;

        SCOPED_TRACE("kill " + std::to_string(k));
        if (!std::filesystem::exists(save)) {
            // Killed before the game opened its save: nothing can have been committed.
            EXPECT_TRUE(lines(journal).empty());
            continue;
        }
        const std::string check = integrity(save);
        EXPECT_EQ(check, "ok");
        integrityFailures += check != "ok";
        std::vector<std::string> notes = lines(journal);
        const std::string now = engine::SqliteKeyValueStore(save).digest();
        // Committed: the last note; being committed when killed: the last note, not yet in the file.
        const std::string committed = notes.empty() ? before : notes.back();
        const std::string earlier = notes.size() < 2 ? before : notes[notes.size() - 2];
        const bool whole = now == committed || now == earlier;
        EXPECT_TRUE(whole) << "the file holds a state the game never committed (" << notes.size() << " commits)";
        tornOrLost += !whole;
        const std::string resumed = continueResumes(save);
        EXPECT_EQ(resumed, "");
        // Continue writes too (the room it enters); the next child starts from what is in the file now.
        before = engine::SqliteKeyValueStore(save).digest();
    }
    std::printf("%d kills: %d integrity failures, %d torn or lost actions\n", kills, integrityFailures, tornOrLost);
}

}  // namespace
