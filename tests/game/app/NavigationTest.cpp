/*
 * Drives room navigation through the services and compares three things that must agree: the room
 * on screen, the stored current room and the history stack. Going forward pushes the room being
 * left, going back pops it, and the current room itself is never on the stack. The end and loss
 * scenes change only the screen. Each change of room is followed by a fade long enough for the new
 * scene to be found.
 */
#include "AppTestSupport.h"
#include "engine/core/Director.h"
#include "location/GameScene.h"
#include "navigation/GameServiceImpl.h"
#include "scenes/GameEndScene.h"
#include "scenes/GameOverScene.h"

using app_test::ShellTest;

namespace {
class Navigation : public ShellTest {
protected:
    std::shared_ptr<IHistoryService> history() { return ServiceProvider::getInstance().getHistoryService(); }
    std::shared_ptr<IGameService> game() { return ServiceProvider::getInstance().getGameService(); }
    std::shared_ptr<IUserService> user() { return ServiceProvider::getInstance().getUserService(); }
    // A reference to the live stack, not a copy, so tests can also change it. The back of the
    // deque is the top, the room entered last before the current one.
    std::deque<std::string>& stack() { return HistoryServiceImplSingletonImpl::getInstance().stack(); }
    // A fade of 1 s shows the new scene from its middle on.
    void fade() { h.advance(0.6f); }
    // Gives an empty id when no room is on screen, so a comparison fails without a null access.
    std::string roomShown() {
        auto* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : "";
    }
};
}  // namespace

// An empty entry on top blocks the way back even though "zero" lies below it. Popping removes it
// but returns nothing, and only then is "zero" the previous room.
TEST_F(Navigation, HistoryTopDecidesWhetherThereIsAWayBack) {
    EXPECT_FALSE(history()->canGoBack());
    EXPECT_FALSE(history()->popHistory().has_value());
    history()->pushLocationInHistory("zero");
    history()->pushLocationInHistory("");
    EXPECT_FALSE(history()->canGoBack());
    EXPECT_FALSE(history()->getPreviousLocation().has_value());
    EXPECT_FALSE(history()->popHistory().has_value());  // removes the empty entry
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(history()->getPreviousLocation().value_or(""), "zero");
    history()->clearHistory();
    EXPECT_TRUE(stack().empty());
}

TEST_F(Navigation, ForwardAndBackWalkTheStack) {
    launch();
    game()->goNextLocation("first");
    fade();
    game()->goNextLocation("second");
    fade();
    EXPECT_EQ(roomShown(), "second");
    // Bottom first: "zero" was pushed on going to "first", and "first" on going to "second".
    EXPECT_EQ(stack(), (std::deque<std::string>{"zero", "first"}));

    game()->goBackLocation();
    fade();
    EXPECT_EQ(user()->getCurrentLocationID(), "first");
    EXPECT_EQ(roomShown(), "first");
    EXPECT_EQ(stack(), (std::deque<std::string>{"zero"}));
    game()->goBackLocation();
    fade();
    EXPECT_EQ(roomShown(), "zero");
    EXPECT_TRUE(stack().empty());

    // With an empty stack going back does nothing, and neither does going to a room without a
    // name. No next scene is queued, and after a frame the very same scene object is still
    // running.
    engine::Scene* before = h.scene();
    game()->goBackLocation();
    game()->goNextLocation("");
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    h.step();
    EXPECT_EQ(h.scene(), before);
    EXPECT_EQ(user()->getCurrentLocationID(), "zero");
}

TEST_F(Navigation, EndAndLossShowTheirScenesAndLeaveNavigationAlone) {
    launch();
    game()->goNextLocation("five");
    fade();
    // "end" is a destination but not a room, so "five" stays current and is not pushed; the stack
    // keeps only the "zero" from the step before.
    game()->goNextLocation("end");
    fade();
    EXPECT_NE(h.findOfType<GameEndScene>(), nullptr);
    EXPECT_EQ(user()->getCurrentLocationID(), "five");
    EXPECT_EQ(stack(), (std::deque<std::string>{"zero"}));
    game()->onLooseGame();
    fade();
    EXPECT_NE(h.findOfType<GameOverScene>(), nullptr);
    EXPECT_EQ(user()->getCurrentLocationID(), "five");
    EXPECT_EQ(stack(), (std::deque<std::string>{"zero"}));
}

TEST_F(Navigation, LevelOneIsTheTenFirstRooms) {
    // The whole id has to match: "nine2" begins with a first-level room's name and "zer" is cut
    // short, and both count as level 2, as does an empty id.
    const std::pair<const char*, int> cases[] = {{"zero", 1},  {"nine", 1}, {"four", 1}, {"ten", 2},
                                                 {"nine2", 2}, {"zer", 2},  {"", 2}};
    for (const auto& [id, level] : cases) {
        user()->setCurrentLocationID(id);
        EXPECT_EQ(game()->getCurrentLevelNumber(), level) << '"' << id << '"';
    }
}

TEST_F(Navigation, HistorySavesTopToBottomAndRestoresTheSameStack) {
    for (const char* id : {"zero", "first", "second"}) history()->pushLocationInHistory(id);
    auto& singleton = HistoryServiceImplSingletonImpl::getInstance();
    auto db = ServiceProvider::getInstance().getDbService();
    // The saved string runs from the top down, with a bar after each id, while the deque runs from
    // the bottom up. Loading has to reverse the order again.
    EXPECT_EQ(db->getStringByKey("history_service"), "second|first|zero|") << "saved as it changes";
    singleton.save();
    EXPECT_EQ(stack().size(), 3u) << "saving early leaves the stack for the save at exit";
    // Emptied by hand, so that what is compared below can only have come from the save.
    stack().clear();
    singleton.load();
    EXPECT_EQ(stack(), (std::deque<std::string>{"zero", "first", "second"}));

    // Entries below an empty one are not saved; a string never written restores an empty stack.
    stack() = {"zero", "", "first"};
    // Saving walks down from the top and stops at the empty entry, so "first" is written and
    // "zero" is lost.
    EXPECT_EQ(singleton.toSaveString(), "first|");
    // With "first" gone the empty entry is on top, so the walk stops at once and nothing is
    // written.
    history()->popHistory();
    EXPECT_EQ(db->getStringByKey("history_service"), "") << "a pop is saved too";
    db->setStringByKey("history_service", "");
    singleton.load();
    EXPECT_TRUE(stack().empty());
}
