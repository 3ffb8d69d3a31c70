// The save survives the game being killed at any moment. A child process plays the demo with the seeded
// random player on a persistent save; the test kills it with SIGKILL at a random moment, then checks the
// file: SQLite's integrity check passes, the file holds exactly the state after one of the frames the child
// handed to its store's writer (never half a frame: no tool used but never found, no half New Game), and no
// earlier one than the last the writer had committed (nothing committed is lost), and Continue resumes the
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
#include <map>
#include <sstream>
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

// The persistent store, noting in the journal "H <batch> <digest>" before it hands a batch to the writer
// (the digest of the values once the batch is in), and "C <batch>" once the writer has committed it. A kill
// leaves the file holding the state after the last batch noted as committed, or after a later one handed
// over.
class JournalingStore : public engine::SqliteKeyValueStore {
public:
    JournalingStore(const std::string& file, int journal) : SqliteKeyValueStore(file, noting(journal)), journal_(journal) {}
    ~JournalingStore() override {
        commit();
        drain();  // nothing notes into the journal once it is closed
        ::close(journal_);
    }
    void commit() override {
        if (hasPendingWrites()) note(journal_, "H " + std::to_string(batchesHandedOver() + 1) + " " + digest());
        SqliteKeyValueStore::commit();
    }

private:
    // write(2): nothing buffered in this process, so a kill cannot lose a note that was made; one append
    // each, so the two threads' notes never mix.
    static void note(int journal, const std::string& text) {
        const std::string line = text + "\n";
        if (::write(journal, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
    }
    static Options noting(int journal) {
        Options o;
        o.onCommitted = [journal](uint64_t batch) { note(journal, "C " + std::to_string(batch)); };
        return o;
    }
    int journal_;
};

// The child: plays until it is killed (or, should nobody kill it, for a long while).
TEST(KillPhase, DISABLED_PlayUntilKilled) {
    const char* save = std::getenv(kSaveVariable);
    const char* journal = std::getenv(kJournalVariable);
    if (!save || !journal) GTEST_SKIP() << "runs only as a phase of KillTest";
    auto store = std::make_shared<JournalingStore>(save, ::open(journal, O_WRONLY | O_APPEND | O_CREAT, 0644));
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

// What a killed child's journal says.
struct Journal {
    std::map<uint64_t, std::string> handedOver;  // batch -> the digest once it is in
    uint64_t committed = 0;                      // the last batch the writer committed (0: none)

    explicit Journal(const std::string& file) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string kind;
            uint64_t batch = 0;
            fields >> kind >> batch;
            if (kind == "C") committed = std::max(committed, batch);
            if (kind == "H") std::getline(fields >> std::ws, handedOver[batch]);
        }
    }
    bool empty() const { return handedOver.empty(); }
    // The states the file may hold: after the last committed batch, or after any later one; before the first
    // batch (`before`) while none was committed.
    bool allows(const std::string& now, const std::string& before) const {
        if (committed == 0 && now == before) return true;
        for (auto it = handedOver.lower_bound(committed); it != handedOver.end(); ++it)
            if (it->second == now) return true;
        return false;
    }
    bool everHeld(const std::string& now, const std::string& before) const {
        if (now == before) return true;
        for (const auto& entry : handedOver)
            if (entry.second == now) return true;
        return false;
    }
};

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
    int torn = 0, lost = 0, integrityFailures = 0;
    uint64_t committedBatches = 0, behind = 0;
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
        Journal notes(journal);
        if (!std::filesystem::exists(save)) {
            // Killed before the game opened its save: nothing can have been committed.
            EXPECT_TRUE(notes.empty());
            continue;
        }
        const std::string check = integrity(save);
        EXPECT_EQ(check, "ok");
        integrityFailures += check != "ok";
        const std::string now = engine::SqliteKeyValueStore(save).digest();
        const bool whole = notes.everHeld(now, before);
        EXPECT_TRUE(whole) << "the file holds a state the game never committed (" << notes.handedOver.size()
                           << " batches)";
        torn += !whole;
        const bool kept = !whole || notes.allows(now, before);
        EXPECT_TRUE(kept) << "batch " << notes.committed << " was committed, but the file holds an earlier state";
        lost += !kept;
        committedBatches += notes.committed;
        behind += notes.handedOver.empty() ? 0 : notes.handedOver.rbegin()->first - notes.committed;
        const std::string resumed = continueResumes(save);
        EXPECT_EQ(resumed, "");
        // Continue writes too (the room it enters); the next child starts from what is in the file now.
        before = engine::SqliteKeyValueStore(save).digest();
    }
    std::printf("%d kills: %d integrity failures, %d torn actions, %d lost committed actions "
                "(%llu batches committed, %llu handed over but not yet committed when killed)\n",
                kills, integrityFailures, torn, lost, static_cast<unsigned long long>(committedBatches),
                static_cast<unsigned long long>(behind));
}

}  // namespace
