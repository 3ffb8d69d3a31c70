// The boss fight and the find-a-pair table played through the running game on the p14_encounters pack:
// taps and drags on what the screen shows, the clock advanced, the screen, the sound and the save store
// checked.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/support/ScreenReading.h"
#include "app/GameApplication.h"
#include "autoplay/AutoplayScreen.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/app/Random.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "puzzles/boss/FieldInitializerBoss.h"
#include "puzzles/find_pair_mini_game/MiniGameFieldInitializer.h"
#include "scenes/GameEndScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/MenuScene.h"
#include "windows/CacheWindow.h"

namespace {

const std::string kPack = std::string(DREAD_FIXTURES_DIR) + "/p14_encounters";
// Like the waits below, slightly longer than what it waits for, so that a check never falls on the
// last frame of a change.
constexpr float kRoomChange = 1.1f;
constexpr float kKillAnimation = 1.2f;  // anim/kill lasts 1 s
constexpr float kCardTurn = 0.85f;      // a card turns in 0.8 s
constexpr float kJudging = 1.6f;        // two open cards are judged 1.5 s after the second turned
// Expected in both the starting room and the lair, so it must also be playing again after a lost
// fight.
const std::string kRoomTrack = "sound/crypt.mp3";

// The key under which a picked-up tool is saved: bell gives was_found_toolkey_prefix_toolbell.
std::string foundKey(const std::string& tool) { return "was_found_toolkey_prefix_tool" + tool; }

// Starts every test in room zero of the pack. The helpers act through taps and drags on the screen
// and read results from the screen, the audio and the save store, so the game's own input path is
// exercised.
class Encounter : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.contentDir = kPack;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(h.launch(app));
        h.step();
        // This flag and the location below are stored before play is tapped, so that the button
        // leads straight into room zero.
        db()->setBooleanByKey("intero_video", true);
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("zero");
        ASSERT_TRUE(h.tap("play_btn"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "zero");
    }

    static std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    static bool flag(const std::string& key) { return db()->getBooleanByKey(key); }

    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        // With no room on screen, such as on the game over scene, the id is empty.
        return scene ? scene->getLocationData().id : std::string();
    }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    // The text is read only while its frame is shown, so a hint that has already gone counts as no
    // hint.
    std::string hintShown() const { return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : ""; }

    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }
    void dragTool(const std::string& toolId) {
        engine::Node* picture = toolInBar(toolId);
        ASSERT_NE(picture, nullptr) << "no " << toolId << " in the inventory bar";
        // The drop point is fixed on the screen: the tool is used on whatever lies at (740, 420),
        // so the fight's window has to be open there.
        h.dragFromTo(engine::testing::Harness::centerOf(picture), {740.f, 420.f});
    }

    // Picks up the tools, then walks through the door into the lair, where the fight starts.
    void enterLair(std::initializer_list<const char*> tools) {
        // The tools lie in room zero, so they are tapped before the door. An empty list enters
        // without picking up anything more.
        for (const char* tool : tools) ASSERT_TRUE(h.tap(tool));
        ASSERT_TRUE(h.tap("zero_door"));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), "lair");
    }
    // Steps until the countdown button shows `title` (at most two seconds).
    void untilCountdownShows(const std::string& title) {
        // Stops on the frame where the number changes, or at once if it already shows. That puts a
        // test in step with the countdown: after stopping at 9, advancing 2 seconds gives 7. The
        // check after the loop fails if the frames ran out first.
        for (int frame = 0; frame < 120 && h.textOf("lair_boss") != title; ++frame) h.step();
        ASSERT_EQ(h.textOf("lair_boss"), title);
    }
    bool roomMusicPlays() const {
        // Both conditions are needed: some other track could be playing, or this one could be
        // loaded but stopped.
        return h.audio().isBackgroundMusicPlaying() && h.audio().backgroundMusic() == kRoomTrack;
    }
    // A count above one would mean that the fight was set up twice over the same window.
    size_t monsters() const { return h.findAll(FieldInitializerBoss::kAnimationName).size(); }

    // Declared before app, so it is destroyed last and outlives the application running in it.
    engine::testing::Harness h{options()};
    GameApplication app{kPack};
};

using Boss = Encounter;

TEST_F(Boss, TheRightToolInTimeKillsItForGood) {
    enterLair({"zero_salt"});
    EXPECT_TRUE(windowOpen()) << "the fight's window opens as the room starts";
    EXPECT_TRUE(h.isShown("bs_monster"));
    EXPECT_EQ(monsters(), 1u);
    EXPECT_EQ(h.textOf("lair_boss"), "10") << "the whole countdown shows before the first second passes";
    untilCountdownShows("9");
    h.advance(2.0f);
    EXPECT_EQ(h.textOf("lair_boss"), "7");
    EXPECT_FALSE(h.isShown("blood"));

    dragTool("salt");
    // No time has passed since the drop, so the flag must be written by the drop itself; leaving
    // during the animation cannot lose the kill.
    EXPECT_TRUE(flag("lair_boss")) << "the kill is saved before its animation ends";
    EXPECT_TRUE(flag("lair_boss_salted"));
    EXPECT_FALSE(h.isShown("lair_boss"));
    h.advance(kKillAnimation);
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(h.isShown(FieldInitializerBoss::kAnimationName));
    EXPECT_TRUE(h.isShown("lair_ashes"));
    EXPECT_TRUE(roomMusicPlays());

    // Longer than the whole countdown of 10, so a timer left running would have ended the game by
    // now.
    h.advance(15.0f);
    EXPECT_EQ(h.findOfType<GameOverScene>(), nullptr) << "a dead boss's countdown is over";

    // A second visit: no fight, the ashes, and the way out open.
    ASSERT_TRUE(h.tap("back"));
    h.advance(kRoomChange);
    ASSERT_TRUE(h.tap("zero_door"));
    h.advance(kRoomChange);
    ASSERT_EQ(room(), "lair");
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(h.isShown("lair_boss"));
    EXPECT_TRUE(h.isShown("lair_ashes"));
    ASSERT_TRUE(h.tap("lair_exit"));
    h.advance(kRoomChange);
    EXPECT_NE(h.findOfType<GameEndScene>(), nullptr);
}

TEST_F(Boss, ItsHintUsesTheKillingToolWhenThePlayerHoldsIt) {
    enterLair({"zero_dagger"});
    ASSERT_TRUE(h.tap("interface_1.hint"));  // the boss hint: the salt is not held, so nothing is done for the player
    h.advance(0.5f);
    EXPECT_FALSE(flag("lair_boss"));
    EXPECT_TRUE(windowOpen());

    ASSERT_TRUE(h.tap("close"));
    ASSERT_TRUE(h.tap("back"));  // flee: the next visit starts the fight again
    h.advance(kRoomChange);
    // More than the full 10 seconds, so a countdown still running after the player fled would have
    // lost the game.
    h.advance(12.0f);
    EXPECT_EQ(room(), "zero") << "a fight left behind does not count down in another room";
    ASSERT_TRUE(h.tap("zero_salt"));
    enterLair({});
    ASSERT_TRUE(h.tap("interface_1.hint"));
    // Checked before any time passes: the hint has to apply the salt within the tap itself.
    EXPECT_TRUE(flag("lair_boss"));
    h.advance(kKillAnimation);
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(h.isShown("lair_ashes"));
}

TEST_F(Boss, AWrongToolIsRefusedAndTheCountdownGoesOn) {
    enterLair({"zero_dagger"});
    untilCountdownShows("9");
    dragTool("dagger");
    EXPECT_EQ(hintShown(), "That does not fit.");
    EXPECT_FALSE(flag("lair_boss"));
    EXPECT_NE(toolInBar("dagger"), nullptr);
    EXPECT_TRUE(windowOpen());
    // Two further seconds, which is as long as the helper waits: a refused tool neither stops nor
    // restarts the countdown.
    untilCountdownShows("7");
}

TEST_F(Boss, RunningOutOfTimeLosesAndContinueReturnsToTheRoomWithItsMusic) {
    enterLair({"zero_salt"});
    untilCountdownShows("9");
    EXPECT_FALSE(h.isShown("blood"));
    for (const char* shown : {"8", "7", "6"}) {
        h.advance(1.0f);
        EXPECT_EQ(h.textOf("lair_boss"), shown);
        EXPECT_FALSE(h.isShown("blood")) << "at " << shown;
    }
    h.advance(1.0f);
    EXPECT_EQ(h.textOf("lair_boss"), "5");
    // The blood appears at 5, halfway through the countdown; the loop above showed that it is
    // absent from 8 down to 6.
    EXPECT_TRUE(h.isShown("blood"));
    // Takes the countdown from 5 to 0. The window closes then, and the game over scene needs one
    // more change of screen.
    h.advance(5.0f);
    EXPECT_FALSE(windowOpen());
    h.advance(kRoomChange);
    ASSERT_NE(h.findOfType<GameOverScene>(), nullptr);
    EXPECT_FALSE(h.audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(flag("lair_boss")) << "the boss lives on";
    EXPECT_EQ(h.textOf("btn_ok"), "Try again");

    ASSERT_TRUE(h.tap("btn_ok"));  // "Continue!": back to where the player came from
    h.advance(kRoomChange);
    ASSERT_EQ(room(), "zero");
    EXPECT_TRUE(roomMusicPlays()) << "the room the player comes back to must not be silent";

    ASSERT_TRUE(h.tap("zero_door"));
    h.advance(kRoomChange);
    ASSERT_EQ(room(), "lair");
    EXPECT_TRUE(windowOpen()) << "the fight starts again";
    // The second fight must start with one monster and a full countdown, with nothing carried over
    // from the lost one.
    EXPECT_EQ(monsters(), 1u);
    untilCountdownShows("9");
    EXPECT_TRUE(roomMusicPlays());
}

TEST_F(Boss, TheMenuButtonOfTheLostGameLeadsToTheMenuWhoseContinueResumesThere) {
    enterLair({});
    h.advance(10.0f + kRoomChange);
    ASSERT_NE(h.findOfType<GameOverScene>(), nullptr);
    ASSERT_TRUE(h.tap("btn_restart"));
    h.advance(kRoomChange);
    ASSERT_NE(h.findOfType<MenuScene>(), nullptr);
    // The saved location is still the room before the lair, so resuming does not drop the player
    // into the fight.
    EXPECT_EQ(ServiceProvider::getInstance().getUserService()->getCurrentLocationID(), "zero");
    ASSERT_TRUE(h.tap("play_btn"));
    h.advance(kRoomChange);
    EXPECT_EQ(room(), "zero");
    EXPECT_TRUE(roomMusicPlays());
}

TEST_F(Boss, ClosingItsWindowWithoutTheToolKeepsTheFightOn) {
    enterLair({"zero_salt"});
    untilCountdownShows("9");
    ASSERT_TRUE(h.tap("close"));
    h.advance(0.5f);
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(flag("lair_boss"));
    ASSERT_TRUE(h.tap("lair_exit"));
    h.advance(kRoomChange);
    // The tap itself succeeds, but a full room change later the player is still in the lair.
    EXPECT_EQ(room(), "lair") << "the exit stays out of reach while the boss lives";
    // About 1.6 seconds have passed since 9 showed, 0.5 and then 1.1, so 7 is due about 0.4
    // seconds from here.
    untilCountdownShows("7");  // the countdown goes on

    ASSERT_TRUE(h.tap("lair_boss"));  // the countdown button opens the fight again
    EXPECT_TRUE(windowOpen());
    // Opening the window again must show the same fight, not add a second monster to it.
    EXPECT_EQ(monsters(), 1u);
    dragTool("salt");
    h.advance(kKillAnimation);
    EXPECT_TRUE(flag("lair_boss"));
    EXPECT_FALSE(windowOpen());
    ASSERT_TRUE(h.tap("lair_exit"));
    h.advance(kRoomChange);
    EXPECT_NE(h.findOfType<GameEndScene>(), nullptr);
}

TEST_F(Boss, ClosedAndLeftAloneItStillWins) {
    enterLair({});
    ASSERT_TRUE(h.tap("close"));
    // The window stays closed for the whole countdown, so losing cannot depend on its being open.
    h.advance(10.0f + kRoomChange);
    EXPECT_NE(h.findOfType<GameOverScene>(), nullptr);
}

// Find-a-pair, played as a player plays it: a card's face is known only once it has been turned.
class FindPair : public Encounter {
protected:
    // Null when no node has this name or when it is not a button; face() then gives an empty
    // string, which faceDown does not take for a card's back.
    engine::Button* card(const std::string& name) const { return dynamic_cast<engine::Button*>(h.find(name)); }
    std::string face(const std::string& name) const {
        engine::Button* button = card(name);
        return button ? button->getNormalTextureName() : std::string();
    }
    bool faceDown(const std::string& name) const { return face(name) == Card::kBackImage; }
    // Turns the card and reads its face.
    std::string peek(const std::string& name) {
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a string.
        EXPECT_TRUE(h.tap(name));
        // The turn has to finish before the texture is read, or the card could still show its
        // back.
        h.advance(kCardTurn);
        return face(name);
    }
    void openTable() {
        ASSERT_TRUE(h.tap("zero_table"));
        ASSERT_TRUE(windowOpen());
    }
    // The cards by face, learnt by turning each card up and back again.
    std::map<std::string, std::vector<std::string>> learnTable() {
        std::map<std::string, std::vector<std::string>> seen;
        for (const char* name : MiniGameFieldInitializer::kCardNames) {
            if (!h.isShown(name)) continue;  // paired already
            // The face is the map's key, so the two cards of a pair end up in one list; a full
            // table gives six faces with two names each.
            seen[peek(name)].push_back(name);
            // Turned back before the next card is touched, so two cards are never open together
            // and nothing gets judged while learning.
            EXPECT_TRUE(h.tap(name));
            h.advance(kCardTurn);
        }
        return seen;
    }
};

TEST_F(FindPair, TheSameSeedDealsTheSameTableEachFaceTwice) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        engine::randomEngine().seed(seed);
        const std::vector<CardType> first = MiniGameFieldInitializer::deal();
        // The deal draws from the shared random engine, which has moved on, so it is seeded again
        // to repeat the same sequence.
        engine::randomEngine().seed(seed);
        EXPECT_EQ(MiniGameFieldInitializer::deal(), first) << "seed " << seed;
        std::map<CardType, int> count;
        for (CardType type : first) ++count[type];
        EXPECT_EQ(count.size(), 6u);
        for (const auto& [type, n] : count) EXPECT_EQ(n, 2) << "seed " << seed;
    }
    // The window deals exactly that table, face down.
    engine::randomEngine().seed(99);
    const std::vector<CardType> expected = MiniGameFieldInitializer::deal();
    // Seeded directly before the window opens: anything that drew a random number in between would
    // give another deal than the expected one.
    engine::randomEngine().seed(99);
    openTable();
    EXPECT_EQ(hintShown(), "Find the pairs.");
    for (int i = 0; i < MiniGameFieldInitializer::kCardCount; ++i) {
        const char* name = MiniGameFieldInitializer::kCardNames[i];
        EXPECT_TRUE(faceDown(name));
        // Entry i of the deal belongs to name i of kCardNames, so the window has to lay the cards
        // out in that order.
        EXPECT_EQ(peek(name), MiniGameFieldInitializer::kFaceImages[static_cast<int>(expected[static_cast<size_t>(i)])]);
        ASSERT_TRUE(h.tap(name));  // an open card tapped turns back without judging
        h.advance(kCardTurn);
        EXPECT_TRUE(faceDown(name));
    }
}

TEST_F(FindPair, AMatchLeavesTheTableAMismatchTurnsBack) {
    openTable();
    auto table = learnTable();
    for (const auto& name : MiniGameFieldInitializer::kCardNames) {
        EXPECT_TRUE(h.isShown(name));
        EXPECT_TRUE(faceDown(name)) << name << " turned back after its judgement";
    }
    // The map is sorted by face texture, so its first entry gives a true pair, and a card of the
    // second entry is sure to differ from it.
    auto it = table.begin();
    const auto pair = it->second;
    ASSERT_EQ(pair.size(), 2u);
    const std::string other = std::next(it)->second.front();

    // A mismatch: both turn back.
    peek(pair[0]);
    peek(other);
    h.advance(kJudging);
    EXPECT_TRUE(h.isShown(pair[0]));
    // Judging leaves mismatched cards on the table, and they need another turn before their backs
    // can be checked.
    h.advance(kCardTurn);
    EXPECT_TRUE(faceDown(pair[0]));
    EXPECT_TRUE(faceDown(other));

    // A card turned back by the player waits for no partner.
    peek(pair[0]);
    ASSERT_TRUE(h.tap(pair[0]));
    h.advance(kCardTurn);
    peek(pair[1]);
    h.advance(kJudging);
    EXPECT_TRUE(h.isShown(pair[0]));
    EXPECT_TRUE(h.isShown(pair[1])) << "a face-down card is never matched";
    // Puts the table back face down, so the match below starts with no card open.
    ASSERT_TRUE(h.tap(pair[1]));
    h.advance(kCardTurn);

    // A match: both leave the table.
    peek(pair[0]);
    peek(pair[1]);
    h.advance(kJudging);
    EXPECT_FALSE(h.isShown(pair[0]));
    EXPECT_FALSE(h.isShown(pair[1]));
    // One pair out of six must not count as solving the table.
    EXPECT_FALSE(flag("zero_table"));
}

TEST_F(FindPair, ClearingTheTableAwardsTheToolOnce) {
    openTable();
    auto table = learnTable();
    for (const auto& [image, cards] : table) {
        ASSERT_EQ(cards.size(), 2u) << image;
        peek(cards[0]);
        peek(cards[1]);
        h.advance(kJudging);
    }
    // The table is saved as solved once the last pair has gone; the tool is checked only after the
    // award window has been confirmed.
    EXPECT_TRUE(flag("zero_table"));
    ASSERT_TRUE(h.isShown("award_window.btn_ok"));
    EXPECT_EQ(h.textOf("award_window.txt"), "Your award!");
    EXPECT_FALSE(h.isShown("zero_cloth"));
    EXPECT_TRUE(h.isShown("zero_candle"));
    EXPECT_FALSE(h.isShown("cards_cloth"));
    EXPECT_TRUE(h.isShown("cards_candle"));
    ASSERT_TRUE(h.tap("award_window.btn_ok"));
    h.advance(0.5f);
    EXPECT_TRUE(flag(foundKey("bell")));
    EXPECT_NE(toolInBar("bell"), nullptr);
    ASSERT_TRUE(h.tap("close"));
    h.advance(0.5f);

    // Played again: the solved look, a new deal, and no second award.
    openTable();
    EXPECT_TRUE(h.isShown("cards_candle"));
    // Learnt anew, because the table has been dealt again and the old card names no longer tell
    // the faces.
    table = learnTable();
    for (const auto& [image, cards] : table) {
        peek(cards[0]);
        peek(cards[1]);
        h.advance(kJudging);
    }
    EXPECT_FALSE(h.isShown("award_window.btn_ok"));
    EXPECT_TRUE(windowOpen());
}

TEST_F(FindPair, AJudgementDueAfterTheWindowClosedTouchesNothing) {
    openTable();
    peek(MiniGameFieldInitializer::kCardNames[0]);
    // The deal is not seeded, so these two may match or not; either way the pending judgement must
    // have no effect.
    peek(MiniGameFieldInitializer::kCardNames[1]);
    ASSERT_TRUE(h.tap("close"));
    h.advance(kJudging + kCardTurn);  // the judgement falls due on a table that is gone
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(flag("zero_table"));

    openTable();  // a new deal, every card face down on the table
    for (const auto& name : MiniGameFieldInitializer::kCardNames) {
        EXPECT_TRUE(h.isShown(name));
        EXPECT_TRUE(faceDown(name));
    }
}

}  // namespace

namespace {

TEST_F(FindPair, TheHintTurnsUpAPairAndOnceTheAwardIsTakenPointsAtClose) {
    openTable();
    h.advance(5.1f);  // the table's own hint text goes
    ASSERT_TRUE(h.tap("interface_1.hint"));
    // One turn's time is enough for both cards, so the hint turns them up together.
    h.advance(kCardTurn);
    std::vector<std::string> up;
    for (const char* name : MiniGameFieldInitializer::kCardNames)
        if (!faceDown(name)) up.push_back(name);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(face(up[0]), face(up[1])) << "the hint shows a pair";
    // The pair opened by the hint is judged like one opened by the player and leaves the table.
    h.advance(kJudging);
    EXPECT_FALSE(h.isShown(up[0]));
    EXPECT_FALSE(h.isShown(up[1]));

    // Won and rewarded: the table is played again, and the hint now shows the way out.
    auto table = learnTable();
    for (const auto& [image, cards] : table) {
        // Five pairs are left, since learnTable skips the cards already gone; a face without both
        // cards could not be matched.
        if (cards.size() != 2) continue;
        peek(cards[0]);
        peek(cards[1]);
        h.advance(kJudging);
    }
    ASSERT_TRUE(h.tap("award_window.btn_ok"));
    h.advance(0.5f);
    ASSERT_TRUE(flag(foundKey("bell")));
    ASSERT_TRUE(h.tap("close"));
    h.advance(0.5f);
    openTable();
    h.advance(125.0f);  // the hint's cooldown from the pair it showed
    ASSERT_TRUE(h.tap("interface_1.hint"));
    h.advance(2.0f);
    // Once the tool has been awarded, the hint must not open another pair for the player.
    for (const char* name : MiniGameFieldInitializer::kCardNames) EXPECT_TRUE(faceDown(name)) << name;
    EXPECT_TRUE(windowOpen());
    // Asks the autoplay helper which node the hint is pointing at, so the check does not depend on
    // how the pointer is drawn.
    engine::Node* pointed = AutoplayScreen(h).pointedAt();
    ASSERT_NE(pointed, nullptr);
    EXPECT_EQ(pointed->getName(), "close");
}

}  // namespace
