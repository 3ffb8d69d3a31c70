// The demo's second level played as a player plays it, on the shipped content under res/: from the cellar's
// stone door (level one's last action, reached here through the save store as a resumed game would) through
// the cutscene between the levels, the crypt's card table (cards remembered as a player remembers them,
// turned to be seen), the award, and the wraith of the belfry, to the end-of-game screen. And quitting in
// level two and starting again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "data/DataGame.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "game/support/DemoGame.h"
#include "game/support/ScreenReading.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "puzzles/find_pair_mini_game/MiniGameFieldInitializer.h"
#include "save/DBServiceImpl.h"
#include "scenes/GameEndScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/MenuScene.h"
#include "support/helpers/SecondProcess.h"
#include "support/helpers/TempDir.h"
#include "windows/CacheWindow.h"

namespace {

constexpr float kRoomChange = 1.1f;
constexpr float kDoorAndRoomChange = 3.2f;
constexpr float kCardTurn = 0.85f;
constexpr float kJudging = 1.6f;
constexpr float kBanish = 1.7f;  // belfry/anim_banish lasts 1.5 s

std::string foundKey(const std::string& tool) {
    return "was_found_toolkey_prefix_tool" + tool;
}

class LevelTwoPlayer : public game_test::DemoGameTest {
protected:
    explicit LevelTwoPlayer(std::shared_ptr<engine::KeyValueStore> store = {})
        : DemoGameTest(std::move(store)) {}

    static std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    static bool flag(const std::string& key) { return db()->getBooleanByKey(key); }
    static std::string t(const std::string& key) { return Translator::Instance().t(key); }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    std::string hintShown() const { return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : ""; }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }

    // Level one done up to the stone door, as its save keys say; Continue opens the cellar.
    void resumeAtTheStoneDoor() {
        db()->setBooleanByKey("intero_video", true);
        db()->setIntByKey("Currenttt", 1);
        db()->setBooleanByKey("cellar_tomb_seal", true);
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("four");
        ASSERT_TRUE(h.tap("play_btn"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "four");
    }

    void throughTheCutsceneIntoTheCrypt() {
        ASSERT_TRUE(h.tap("cellar_door"));
        h.advance(kDoorAndRoomChange);
        ASSERT_NE(h.findOfType<AnimationScene>(), nullptr);
        h.advance(1.5f);
        EXPECT_EQ(h.textOf("txt"), t("INTERLUDE_1"));
        h.advance(4.0f);
        EXPECT_EQ(h.textOf("txt"), t("INTERLUDE_2"));
        ASSERT_TRUE(h.tap("skip_video"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "crypt");
        h.advance(5.0f);  // the opening hint goes
    }

    std::string face(const std::string& card) const {
        auto* button = dynamic_cast<engine::Button*>(h.find(card));
        return button ? button->getNormalTextureName() : std::string();
    }
    std::string peek(const std::string& card) {
        EXPECT_TRUE(h.tap(card));
        h.advance(kCardTurn);
        return face(card);
    }

    // Plays the card table as a player with a memory: turns two unknown cards at a time, remembers their
    // faces, and takes a pair as soon as both of its cards are known.
    void playTheCards() {
        std::map<std::string, std::string> known;  // card -> face
        std::vector<std::string> left(std::begin(MiniGameFieldInitializer::kCardNames),
                                      std::end(MiniGameFieldInitializer::kCardNames));
        auto pairKnown = [&]() -> std::pair<std::string, std::string> {
            for (const auto& [a, fa] : known)
                for (const auto& [b, fb] : known)
                    if (a < b && fa == fb) return {a, b};
            return {};
        };
        for (int turns = 0; !left.empty() && turns < 40; ++turns) {
            auto [a, b] = pairKnown();
            if (a.empty()) {
                // Two cards not seen yet (or one, and its partner if the first face is already known).
                std::vector<std::string> unseen;
                for (const auto& card : left)
                    if (!known.count(card)) unseen.push_back(card);
                ASSERT_FALSE(unseen.empty());
                a = unseen[0];
                known[a] = peek(a);
                for (const auto& [card, f] : known)
                    if (card != a && f == known[a]) b = card;
                if (b.empty()) b = unseen.size() > 1 ? unseen[1] : std::string();
                ASSERT_FALSE(b.empty());
                known[b] = peek(b);
            } else {
                peek(a);
                peek(b);
            }
            h.advance(kJudging);
            if (known[a] == known[b]) {
                EXPECT_FALSE(h.isShown(a));
                EXPECT_FALSE(h.isShown(b));
                known.erase(a);
                known.erase(b);
                std::erase(left, a);
                std::erase(left, b);
            } else {
                h.advance(kCardTurn);  // both turn back
            }
        }
        EXPECT_TRUE(left.empty());
    }

    void winTheCards() {
        ASSERT_TRUE(h.tap("crypt_stairs"));
        EXPECT_EQ(hintShown(), t("CRYPT_STAIRS_BARRED"));
        h.advance(3.1f);
        ASSERT_TRUE(h.tap("crypt_cards"));
        ASSERT_TRUE(windowOpen());
        EXPECT_EQ(hintShown(), t("MINI_GAME_HINT"));
        playTheCards();
        EXPECT_TRUE(flag("crypt_cards"));
        ASSERT_TRUE(h.isShown("award_window.btn_ok"));
        ASSERT_TRUE(h.tap("award_window.btn_ok"));
        h.advance(0.5f);
        EXPECT_TRUE(flag(foundKey("holy_water")));
        ASSERT_TRUE(h.tap("close"));
        h.advance(0.5f);
        EXPECT_FALSE(h.isShown("crypt_cloth"));
        EXPECT_TRUE(h.isShown("crypt_candle"));
        EXPECT_NE(toolInBar("holy_water"), nullptr);
    }
};

using LevelTwo = LevelTwoPlayer;

TEST_F(LevelTwo, FromTheStoneDoorThroughTheCryptAndTheBelfryToTheEnd) {
    resumeAtTheStoneDoor();
    throughTheCutsceneIntoTheCrypt();
    EXPECT_FALSE(h.isShown("back")) << "no way back into level one";
    EXPECT_EQ(ServiceProvider::getInstance().getGameService()->getCurrentLevelNumber(), 2);
    EXPECT_EQ(h.audio().backgroundMusic(), "sound/crypt.mp3");
    winTheCards();

    // The belfry: the wraith's fight starts at once, with its own music.
    ASSERT_TRUE(h.tap("crypt_stairs"));
    h.advance(kRoomChange);
    ASSERT_EQ(room(), "belfry");
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(h.isShown("bw_wraith"));
    EXPECT_EQ(h.audio().backgroundMusic(), "sound/boss.mp3");
    h.advance(2.0f);
    const std::string left = h.textOf("belfry_wraith");
    EXPECT_TRUE(left == "38" || left == "37") << left;
    engine::Node* vial = toolInBar("holy_water");
    ASSERT_NE(vial, nullptr);
    h.dragFromTo(engine::testing::Harness::centerOf(vial),
                 engine::testing::Harness::centerOf(h.find("bw_wraith")));
    EXPECT_TRUE(flag("belfry_wraith"));
    h.advance(kBanish);
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(h.isShown("belfry_ashes"));
    EXPECT_EQ(h.audio().backgroundMusic(), "sound/crypt.mp3") << "the room's own music comes back";
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());

    ASSERT_TRUE(h.tap("belfry_door"));
    h.advance(kRoomChange);
    EXPECT_NE(h.findOfType<GameEndScene>(), nullptr);
}

TEST_F(LevelTwo, LosingToTheWraithSendsThePlayerBackToTheCrypt) {
    resumeAtTheStoneDoor();
    throughTheCutsceneIntoTheCrypt();
    db()->setBooleanByKey("crypt_cards", true);  // the stairs open; no holy water
    ASSERT_TRUE(h.tap("crypt_stairs"));
    h.advance(kRoomChange + 40.0f + kRoomChange);
    ASSERT_NE(h.findOfType<GameOverScene>(), nullptr);
    EXPECT_EQ(h.textOf("btn_ok"), t("Continue!"));
    ASSERT_TRUE(h.tap("btn_ok"));  // "Continue!"
    h.advance(kRoomChange);
    EXPECT_EQ(room(), "crypt");
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(h.audio().backgroundMusic(), "sound/crypt.mp3");
}

// Quitting in level two and starting again: the two phases run as this program again, on one save file.
constexpr const char* kSaveFileVariable = "DREAD_LEVEL_TWO_SAVE_FILE";

std::shared_ptr<engine::KeyValueStore> phaseStore() {
    return test_support::phaseSave(kSaveFileVariable);
}

class LevelTwoRestart : public LevelTwoPlayer {
protected:
    LevelTwoRestart() : LevelTwoPlayer(phaseStore()) {}
    void SetUp() override {
        if (!std::getenv(kSaveFileVariable)) GTEST_SKIP() << "runs only as a phase of LevelTwoResume";
        ServiceProvider::getInstance().setDbService(
            std::make_shared<DBServiceImpl>());  // the persistent save store
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
};

TEST_F(LevelTwoRestart, DISABLED_WinTheCardsAndQuit) {
    resumeAtTheStoneDoor();
    throughTheCutsceneIntoTheCrypt();
    winTheCards();
    GameApplication::saveProgress();
}

TEST_F(LevelTwoRestart, DISABLED_ContinueInTheCrypt) {
    ASSERT_TRUE(h.tap("play_btn"));
    h.advance(kRoomChange);
    ASSERT_EQ(room(), "crypt");
    EXPECT_FALSE(h.isShown("crypt_cloth"));
    EXPECT_TRUE(h.isShown("crypt_candle"));
    EXPECT_NE(toolInBar("holy_water"), nullptr);
    ASSERT_TRUE(h.tap("crypt_stairs"));
    h.advance(kRoomChange);
    EXPECT_EQ(room(), "belfry");
    EXPECT_TRUE(windowOpen());
}

TEST(LevelTwoResume, QuittingInTheCryptAndStartingAgainResumesThere) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string env = std::string("env ") + kSaveFileVariable + "='" + dir.file("save.db") + "' ";
    auto phase = [&](const std::string& name) {
        const test_support::PhaseResult r =
            test_support::runPhase(env, "LevelTwoRestart.DISABLED_" + name, dir.file(name + ".log"));
        return std::pair{r.status, r.output};
    };
    auto [played, playLog] = phase("WinTheCardsAndQuit");
    ASSERT_EQ(played, 0) << playLog;
    ASSERT_NE(playLog.find("[  PASSED  ] 1 test"), std::string::npos) << playLog;
    auto [resumed, resumeLog] = phase("ContinueInTheCrypt");
    EXPECT_EQ(resumed, 0) << resumeLog;
    EXPECT_NE(resumeLog.find("[  PASSED  ] 1 test"), std::string::npos) << resumeLog;
}

}  // namespace
