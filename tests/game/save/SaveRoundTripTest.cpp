// What a run has in memory is what the next run reads from the file. At many points of random play the game
// saves as it does when its window closes, ends, and starts again on the same file; the fresh game must find
// the same values, the same room, history and inventory, and Continue must lead back into that room.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/random/RandomPlayer.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "save/DBServiceImpl.h"
#include "support/helpers/TempDir.h"

namespace {

// What the player would notice if a restart lost it.
struct GameState {
    std::string store;
    std::string room;
    std::string history;
    std::vector<std::string> held;
    bool operator==(const GameState&) const = default;
};

GameState current() {
    GameState s;
    s.store = engine::Director::instance().getKeyValueStore().digest();
    s.room = ServiceProvider::getInstance().getUserService()->getCurrentLocationID();
    s.history = HistoryServiceImplSingletonImpl::getInstance().toSaveString();
    for (const auto& tool : ServiceProvider::getInstance().getToolService()->getToolInInventary())
        s.held.push_back(tool->getID());
    return s;
}

std::string describe(const GameState& s) {
    std::string text = "room " + s.room + ", history \"" + s.history + "\", store " + s.store + ", held:";
    for (const auto& t : s.held) text += " " + t;
    return text;
}

TEST(SaveRoundTrip, EveryRestartFindsTheGameAsItWasLeft) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string save = dir.file("save.db");
    const int restarts = random_play::fromEnvironment("DREAD_ROUND_TRIPS", 40);
    GameState saved;
    bool first = true;
    for (int run = 0; run < restarts; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        engine::testing::HarnessOptions o;
        o.contentDir = random_play::kDemo;
        o.seed = static_cast<uint32_t>(run + 1);
        o.store = std::make_shared<engine::SqliteKeyValueStore>(save);
        engine::testing::Harness h(o);
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
        GameApplication app(random_play::kDemo);
        ASSERT_TRUE(h.launch(app));
        h.step();
        if (!first) {
            const GameState found = current();
            ASSERT_EQ(found, saved) << "left: " << describe(saved) << "\nfound: " << describe(found);
            if (h.isShown("play_btn") && h.find("play_btn")) {
                h.tapAt(engine::testing::Harness::centerOf(h.find("play_btn")));
                h.advance(2.5f);
                if (const GameScene* scene = h.findOfType<GameScene>()) {
                    EXPECT_EQ(scene->getLocationData().id, saved.room) << "Continue leads back into the room";
                }
            }
        }
        first = false;
        random_play::RandomPlayer player(static_cast<uint32_t>(run + 1), h);
        const int events = 20 + run * 7 % 120;
        for (int i = 0; i < events; ++i) player.act();
        GameApplication::saveProgress();  // what the desktop does when its window closes
        saved = current();
    }
}

}  // namespace
