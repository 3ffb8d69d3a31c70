// What saving costs the game: one transaction that changes a row (the writer thread's work, and what the frame
// pays to hand it over); one player action with all its writes, with the persistent store and with the
// in-memory one (target: within 2 times); a New Game reset (one commit); and entering a room with the
// persistent store on packs of 50 and 5,000 rooms (target: the large pack within 2 times the small one),
// each room with its own tools, as a long adventure has.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "location/GameScene.h"
#include "navigation/UserServiceSingleton.h"
#include "save/DBServiceImpl.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(DREAD_SOURCE_DIR) / "res";

fs::path freshSave(const std::string& name) {
    fs::path path = fs::temp_directory_path() / ("dread_bench_store_" + std::to_string(::getpid())) / name;
    fs::remove_all(path.parent_path() / (name + "-wal"));
    fs::remove(path);
    fs::create_directories(path.parent_path());
    return path;
}

// Counts the commits that carry writes, to show that a New Game is one.
class CountingStore : public engine::SqliteKeyValueStore {
public:
    using SqliteKeyValueStore::SqliteKeyValueStore;
    void setBool(const std::string& k, bool v) override { dirty = true, SqliteKeyValueStore::setBool(k, v); }
    void setInt(const std::string& k, int32_t v) override { dirty = true, SqliteKeyValueStore::setInt(k, v); }
    void setString(const std::string& k, const std::string& v) override {
        dirty = true, SqliteKeyValueStore::setString(k, v);
    }
    void commit() override {
        commits += dirty;
        dirty = false;
        SqliteKeyValueStore::commit();
    }
    bool dirty = false;
    int commits = 0;
};

// The whole transaction: handed over and waited for until it is in the file.
void BM_SqliteCommitOfAChangedRow(benchmark::State& state) {
    engine::SqliteKeyValueStore store(freshSave("row.db").string());
    int32_t i = 0;
    for (auto _ : state) {
        store.setInt("Currenttt", ++i);
        store.commit();
        store.drain();
    }
}
BENCHMARK(BM_SqliteCommitOfAChangedRow)->Unit(benchmark::kMicrosecond);

// What the frame pays: the write and the hand-over. The writer catches up untimed, so that a backlog of
// batches does not measure the queue's limit instead.
void BM_SqliteHandOverOfAChangedRow(benchmark::State& state) {
    engine::SqliteKeyValueStore store(freshSave("handover.db").string());
    int32_t i = 0;
    for (auto _ : state) {
        store.setInt("Currenttt", ++i);
        store.commit();
        state.PauseTiming();
        store.drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SqliteHandOverOfAChangedRow)->Unit(benchmark::kMicrosecond);

// The demo booted into its first room on the given store, with the persistent save service.
struct Game {
    engine::testing::Harness harness;
    GameApplication app{kDemo.string()};
    explicit Game(std::shared_ptr<engine::KeyValueStore> store) : harness(options(std::move(store))) {
        harness.launch(app);
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
    }
    static engine::testing::HarnessOptions options(std::shared_ptr<engine::KeyValueStore> store) {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo.string();
        o.store = std::move(store);
        o.quiet = true;
        return o;
    }
};

// One player action as the player makes it: the matches in the hall tapped (a touch down and up through the
// dispatcher, one frame each): the tool is found, the bar is rebuilt, and the frame's writes are saved. Between
// iterations, untimed, the matches go back and the room is built again.
void playerAction(benchmark::State& state, std::shared_ptr<engine::KeyValueStore> store) {
    Game game(std::move(store));
    auto db = ServiceProvider::getInstance().getDbService();
    db->setBooleanByKey("intero_video", true);
    UserServiceSingleton::Instance().setCurrentLocationID("zero");
    auto matches = DataGame::Instance().getToolByID("matches");
    auto* persistent = dynamic_cast<engine::SqliteKeyValueStore*>(&engine::Director::instance().getKeyValueStore());
    for (auto _ : state) {
        state.PauseTiming();
        // The writer has caught up, as it has between two taps of a player; the frames that follow run
        // before the tap, as they do in play (a wait here would leave the tap to start on cold caches).
        if (persistent) persistent->drain();
        db->setBooleanByKey(matches->getKeyForFound(), false);
        engine::Director::instance().replaceScene(GameScene::createScene());
        game.harness.advance(0.1f);
        state.ResumeTiming();
        game.harness.tap("hall_matches");
    }
    state.counters["found"] = ServiceProvider::getInstance().getToolService()->wasFound("matches");
}
void BM_PlayerAction_MemoryStore(benchmark::State& state) {
    playerAction(state, std::make_shared<engine::MemoryKeyValueStore>());
}
void BM_PlayerAction_PersistentStore(benchmark::State& state) {
    playerAction(state, std::make_shared<engine::SqliteKeyValueStore>(freshSave("action.db").string()));
}
BENCHMARK(BM_PlayerAction_MemoryStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerAction_PersistentStore)->Unit(benchmark::kMicrosecond);

// New Game on a save that has seen a whole chapter: every registered key written back to its default.
void BM_NewGameReset(benchmark::State& state) {
    auto store = std::make_shared<CountingStore>(freshSave("newgame.db").string());
    Game game(store);
    auto db = ServiceProvider::getInstance().getDbService();
    for (const auto& tool : DataGame::Instance().getAllTools()) {
        db->setBooleanByKey(tool->getKeyForFound(), true);
        db->setBooleanByKey(tool->getKeyForUsed(), true);
    }
    for (int zone = 0; zone < 40; ++zone) db->setBooleanByKey("zone_" + std::to_string(zone), true);
    engine::Director::instance().mainLoop(1.f / 60.f);
    int commits = 0;
    for (auto _ : state) {
        const int before = store->commits;
        db->clear();
        db->setIntByKey("Currenttt", 1);
        engine::Director::instance().mainLoop(1.f / 60.f);
        commits = store->commits - before;
        // Every key is written again next time, so each reset changes the same rows.
        state.PauseTiming();
        for (const auto& tool : DataGame::Instance().getAllTools()) db->setBooleanByKey(tool->getKeyForFound(), true);
        engine::Director::instance().mainLoop(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["commits"] = commits;
}
BENCHMARK(BM_NewGameReset)->Unit(benchmark::kMicrosecond);

// A pack of `rooms` copies of the demo's hall, each with four tools of its own, beside the demo's files.
fs::path packOfRooms(int rooms) {
    const fs::path dir = fs::temp_directory_path() /
                         ("dread_bench_rooms_" + std::to_string(rooms) + "_" + std::to_string(::getpid()));
    if (fs::exists(dir / "data/xmls/rooms.xml")) return dir;
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(kDemo))
        if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directories(dir / "data/xmls");
    for (const char* keep : {"lang", "manager_animations", "scenario"})
        fs::create_directory_symlink(kDemo / "data/xmls" / keep, dir / "data/xmls" / keep);
    std::ifstream hallFile(kDemo / "data/xmls/rooms/zero.xml");
    const std::string hall((std::istreambuf_iterator<char>(hallFile)), std::istreambuf_iterator<char>());
    std::string index = "<rooms>\n", map = "<levels><level num=\"1\"><rooms>\n";
    std::ifstream toolsFile(kDemo / "data/xmls/tools.xml");
    std::string tools((std::istreambuf_iterator<char>(toolsFile)), std::istreambuf_iterator<char>());
    std::string extra;
    fs::create_directories(dir / "data/xmls/rooms");
    for (int r = 0; r < rooms; ++r) {
        const std::string id = r == 0 ? "zero" : "room_" + std::to_string(r);
        std::ofstream(dir / ("data/xmls/rooms/" + id + ".xml")) << hall;
        index += "<room id=\"" + id + "\" path=\"data/xmls/rooms/" + id + ".xml\"/>\n";
        map += "<room id=\"" + id + "\"><paths/></room>\n";
        for (int t = 0; t < 4; ++t)
            extra += "<tool id=\"" + id + "_tool_" + std::to_string(t) +
                     "\" image=\"tools/matches.png\" open_zoom_zone_on_click=\"\"/>\n";
    }
    tools.replace(tools.rfind("</tools>"), 8, extra + "</tools>");
    std::ofstream(dir / "data/xmls/tools.xml") << tools;
    std::ofstream(dir / "data/xmls/rooms.xml") << index << "</rooms>\n";
    fs::create_directories(dir / "data/xmls/map");
    std::ofstream(dir / "data/xmls/map/map.xml") << map << "</rooms></level></levels>\n";
    return dir;
}

void BM_EnterRoomWithPersistentStore(benchmark::State& state) {
    const fs::path pack = packOfRooms(static_cast<int>(state.range(0)));
    engine::testing::HarnessOptions o;
    o.contentDir = pack.string();
    o.quiet = true;
    o.store = std::make_shared<engine::SqliteKeyValueStore>(freshSave("rooms.db").string());
    engine::testing::Harness harness(o);
    GameApplication app(pack.string());
    harness.launch(app);
    DataGame::reloadInstance();  // this pack's rooms and tools, not those of the run before
    ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
    // A game well under way: every tool of the rooms so far found and used, a handful held.
    auto db = ServiceProvider::getInstance().getDbService();
    int held = 0;
    for (const auto& tool : DataGame::Instance().getAllTools()) {
        if (tool->getID().back() % 2 == 1) continue;
        db->setBooleanByKey(tool->getKeyForFound(), true);
        if (++held > 5) db->setBooleanByKey(tool->getKeyForUsed(), true);
    }
    engine::Director::instance().mainLoop(1.f / 60.f);
    UserServiceSingleton::Instance().setCurrentLocationID("zero");
    { auto warm = GameScene::createScene(); }
    for (auto _ : state) {
        std::shared_ptr<engine::Scene> scene = GameScene::createScene();
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["tools"] = static_cast<double>(DataGame::Instance().getAllTools().size());
    state.counters["held"] =
        static_cast<double>(ServiceProvider::getInstance().getToolService()->getToolInInventary().size());
}
BENCHMARK(BM_EnterRoomWithPersistentStore)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
