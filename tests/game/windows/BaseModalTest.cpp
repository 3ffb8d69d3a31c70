/*
 * Opens, closes and nests windows over a room layer and checks the state each step leaves behind.
 * Most tests build a window on that layer, give it bindings, initializers or listeners and then
 * open it; the recorders write to one shared journal, so a single comparison checks the order
 * across all of them. The open flag in CacheWindow and the record in ZoomZoneState are
 * process-wide, so they are checked beside the window itself. Closing discards a window's content
 * but keeps what was set on it before opening, hence the tests that open one window twice. The
 * last test checks ButtonItem without a window.
 */
#include <gtest/gtest.h>

#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hints/ZoomZoneState.h"
#include "location/IGameSession.h"
#include "game/puzzles/PuzzleTestSupport.h"
#include "windows/ButtonItem.h"
#include "windows/CacheWindow.h"
#include "windows/FIeildInitializerClose.h"
#include "windows/ModalListener.h"
#include "windows/NewCommandCloseWindow.h"
#include "windows/ZoomZoneModal.h"

using puzzle_test::CountingCommand;
using puzzle_test::RecordingInitializer;
using puzzle_test::RecordingListener;
using puzzle_test::TestModal;

namespace {

// Each test gets its own room layer and an empty journal, and creates, opens and keeps alive its
// own windows.
class ModalTest : public puzzle_test::SceneTest {
protected:
    ModalTest() : SceneTest("puzzles_windows") { layer = addLayout("room"); }

    // The window comes back closed and already tied to the room layer. Each call makes a separate
    // window, even for the same layout.
    std::shared_ptr<TestModal> window(const std::string& layout = "windows/plain") {
        auto modal = std::make_shared<TestModal>(layout);
        modal->setCurrentLayer(layer);
        return modal;
    }
    // Recognises window content by the name of its root node and adds 1 per match, so the room's
    // other children do not count. A test that counts windows of a further layout has to add that
    // root name here.
    size_t windowsInLayer() const {
        size_t count = 0;
        for (const auto& child : layer->getChildren())
            count += child->getName() == "plain" || child->getName() == "other";
        return count;
    }

    engine::Node* layer = nullptr;
    // Recorders of one test all append here, so entries of different initializers and listeners
    // can be compared as one sequence.
    std::vector<std::string> journal;
};

TEST_F(ModalTest, SecondWindowWaitsUnlessOpenedAnywhere) {
    auto first = window();
    auto second = window("windows/other");

    ASSERT_TRUE(first->tryOpen());
    EXPECT_TRUE(CacheWindow::Instance().isOpen());
    // The refusal comes from the shared flag that the first window set, not from anything in the
    // second window.
    EXPECT_FALSE(second->tryOpen());
    EXPECT_FALSE(second->isOpen());
    EXPECT_FALSE(first->tryOpen()) << "an open window does not open again";

    // This way of opening passes over the shared flag and puts the content at a higher z-order,
    // but it still refuses a window that is already open.
    ASSERT_TRUE(second->tryOpenAnywhere());
    EXPECT_EQ(second->getContentNode()->getLocalZOrder(), BaseModal::kZOrderAnywhere);
    EXPECT_EQ(first->getContentNode()->getLocalZOrder(), 0);
    EXPECT_FALSE(second->tryOpenAnywhere());

    EXPECT_TRUE(first->tryClose());
    EXPECT_FALSE(CacheWindow::Instance().isOpen()) << "closing either window clears the flag";
    EXPECT_TRUE(second->isOpen());
    EXPECT_FALSE(first->tryClose());
    EXPECT_TRUE(second->tryClose());
    EXPECT_EQ(windowsInLayer(), 0u);
}

// Everything set before the first opening must survive the close and be applied to the newly built
// content.
TEST_F(ModalTest, ReopeningRebuildsContentAndAppliesEverythingAgainInOrder) {
    auto modal = window();
    auto command = std::make_shared<CountingCommand>();
    std::string titleSeenByInitializer;
    modal->setCbOnBtn("btn_ok", ButtonData{"Ok", command});
    modal->setCbOnBtn("missing.button", ButtonData{"Ok", command});
    auto all1 = std::make_shared<RecordingInitializer>("all1", journal, [&](engine::Node* root) {
        titleSeenByInitializer =
            dynamic_cast<engine::Button*>(root->getChildByName("btn_ok"))->getTitleText();
        dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName("panel.label", root))->setString("changed");
    });
    modal->addFieldInitializerToAll(all1);
    modal->addFieldInitializerToAll(std::make_shared<RecordingInitializer>("all2", journal));
    // Registered as b, then a, while the expected order is a, then b: tagged initializers run in
    // tag order, after the ones added to all.
    modal->setFieldInitializerByTag(std::make_shared<RecordingInitializer>("tag_b", journal), "b");
    modal->setFieldInitializerByTag(std::make_shared<RecordingInitializer>("tag_a", journal), "a");
    auto listener = std::make_shared<RecordingListener>("listener", journal);
    modal->addListener(listener);

    const std::vector<std::string> opening = {"all1.init", "all2.init", "tag_a.init", "tag_b.init",
                                              "listener.open"};
    const std::vector<std::string> closing = {"listener.close", "all1.destroy", "all2.destroy",
                                              "tag_a.destroy", "tag_b.destroy"};
    ASSERT_TRUE(modal->tryOpen());
    EXPECT_EQ(journal, opening);
    EXPECT_EQ(titleSeenByInitializer, "Ok") << "bindings come before initializers";
    // A weak pointer, so that the test itself does not keep the content alive and hide a leftover
    // owner.
    std::weak_ptr<engine::Node> firstContent = modal->getContentNode()->shared_from_this();
    ASSERT_TRUE(modal->tryClose());
    EXPECT_TRUE(firstContent.expired()) << "closing throws the content away";
    EXPECT_EQ(modal->getContentNode(), nullptr);
    // The first five entries belong to the opening, so the closing is entries 5 to 9 of ten.
    // Listeners hear of the close before the initializers are destroyed.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + 5, journal.end()), closing);

    journal.clear();
    ASSERT_TRUE(modal->tryOpen());
    EXPECT_EQ(journal, opening);
    EXPECT_EQ(h.textOf("plain.panel.label"), "changed");
    EXPECT_EQ(all1->lastRoot, modal->getContentNode());
    // The first opening was never tapped, so a count of 1 means that this one tap ran the command
    // once.
    ASSERT_TRUE(h.tap("plain.btn_ok"));
    EXPECT_EQ(command->count, 1) << "the binding is attached to the new content";
}

// The counterpart of a binding made before opening: set on an open window, it reaches the present
// content at once but is not kept for the next one.
TEST_F(ModalTest, BindingOnAnOpenWindowAppliesToThisOpeningOnly) {
    auto modal = window();
    auto command = std::make_shared<CountingCommand>();
    ASSERT_TRUE(modal->tryOpen());
    modal->setCbOnBtn("btn_ok", ButtonData{"Now", command});
    EXPECT_EQ(h.textOf("plain.btn_ok"), "Now");
    ASSERT_TRUE(h.tap("plain.btn_ok"));
    EXPECT_EQ(command->count, 1);
    modal->tryClose();
    modal->tryOpen();
    EXPECT_EQ(h.textOf("plain.btn_ok"), "as authored");
}

TEST_F(ModalTest, InitializerSetOnAnOpenWindowReplacesTheOldOneWithoutDestroyingIt) {
    auto modal = window();
    modal->setFieldInitializerByTag(std::make_shared<RecordingInitializer>("old", journal), "tag");
    ASSERT_TRUE(modal->tryOpen());
    // The window is already open, so the new initializer runs immediately and takes over the tag;
    // the old one gets no destroy call, now or at closing.
    modal->setFieldInitializerByTag(std::make_shared<RecordingInitializer>("new", journal), "tag");
    modal->addFieldInitializerToAll(std::make_shared<RecordingInitializer>("late", journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"old.init", "new.init", "late.init"}));
    journal.clear();
    modal->tryClose();
    // The late one was added last but is destroyed first, because initializers added to all go
    // before tagged ones at closing too.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.destroy", "new.destroy"}));
}

// A window does not keep its listeners alive, so whoever adds one has to hold it for as long as it
// should be told.
TEST_F(ModalTest, ReleasedListenersAreDroppedAndTheOthersKeepTheirOrder) {
    auto modal = window();
    auto first = std::make_shared<RecordingListener>("first", journal);
    auto released = std::make_shared<RecordingListener>("released", journal);
    auto last = std::make_shared<RecordingListener>("last", journal);
    modal->addListener(first);
    modal->addListener(released);
    modal->addListener(last);
    // Adding the same listener again is not filtered out: it is called twice per event, in first
    // and last place.
    modal->addListener(first);
    released.reset();
    modal->tryOpen();
    modal->tryClose();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.open", "last.open", "first.open", "first.close",
                                                 "last.close", "first.close"}));
}

TEST_F(ModalTest, ModalListenerDimsItsNodeWhileTheWindowIsOpen) {
    auto modal = window();
    engine::Node* dimmed = layer->getChildByName("dimmed");
    // Held in a local because the window would not keep the listener alive until the opening.
    auto listener = std::make_shared<ModalListener>(dimmed);
    modal->addListener(listener);
    modal->addListener(std::make_shared<ModalListener>(nullptr));
    modal->tryOpen();
    EXPECT_EQ(dimmed->getOpacity(), ModalListener::kDimmedOpacity);
    modal->tryClose();
    EXPECT_EQ(dimmed->getOpacity(), ModalListener::kFullOpacity);
}

TEST_F(ModalTest, CloseButtonThatTheLayoutLacksIsSkippedSilently) {
    auto modal = window();
    modal->activateCloseOnTap("no_such_button");
    ASSERT_TRUE(modal->tryOpen());
    EXPECT_TRUE(modal->isOpen());
    EXPECT_TRUE(modal->tryClose());
}

TEST_F(ModalTest, ZoomZoneWindowClosesOnItsCloseButtonAndRecordsItsZone) {
    auto modal = std::make_shared<ZoomZoneModal>("windows/plain", "chest", TypeStrategy::BOSS);
    modal->setCurrentLayer(layer);
    ZoomZoneState& state = ZoomZoneState::Instance();

    ASSERT_TRUE(modal->tryOpen());
    EXPECT_TRUE(state.isOpen());
    EXPECT_EQ(state.getZoomZoneId(), "chest");
    EXPECT_EQ(state.getType(), TypeStrategy::BOSS);
    EXPECT_EQ(h.textOf("plain.close"), "") << "the close button's title is the empty string's translation";

    // The test never asks for closing on tap; this kind of window sets up its close button itself.
    ASSERT_TRUE(h.tap("plain.close"));
    EXPECT_FALSE(modal->isOpen());
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(state.isOpen());
    EXPECT_EQ(state.getType(), TypeStrategy::COMMON);
    // Since the id outlives the window, isOpen() is what tells whether a zone is open, not the id.
    EXPECT_EQ(state.getZoomZoneId(), "chest") << "the zone id stays";
}

TEST_F(ModalTest, CloseCommandOfAWindowThatIsGoneDoesNothing) {
    auto modal = window();
    // The command holds the window weakly, so a button's command cannot prolong the window's life.
    NewCommandCloseWindow command{std::weak_ptr<IModal>(modal)};
    modal->tryOpen();
    command.execute();
    EXPECT_FALSE(modal->isOpen());
    modal.reset();
    // The only check here is that running the command on an expired window returns normally.
    command.execute();
}

TEST_F(ModalTest, TapOnAnOpenWindowDoesNotReachTheRoomBehindIt) {
    int behindTaps = 0;
    dynamic_cast<engine::Widget*>(layer->getChildByName("behind"))
        ->addTouchEventListener([&](engine::Widget*, engine::Widget::TouchEventType type) {
            // A tap sends more than one touch event; counting only ENDED makes one tap add exactly
            // 1.
            behindTaps += type == engine::Widget::TouchEventType::ENDED;
        });
    auto modal = window();
    // Tapped once before opening, to prove that the widget can be reached at all; otherwise the
    // unchanged count below would mean nothing.
    ASSERT_TRUE(h.tap("room_layer.behind"));
    ASSERT_EQ(behindTaps, 1);

    modal->tryOpen();
    // The tap counts as made even though the window takes it, so only the counter shows who
    // received it.
    ASSERT_TRUE(h.tap("room_layer.behind"));
    EXPECT_EQ(behindTaps, 1) << "the window's content swallowed the tap";

    modal->tryClose();
    ASSERT_TRUE(h.tap("room_layer.behind"));
    EXPECT_EQ(behindTaps, 2);
}

// A failed opening must leave no trace: no shared flag, no zone record and no initializer run.
TEST_F(ModalTest, WindowWithoutItsLayoutStaysClosed) {
    auto modal = std::make_shared<ZoomZoneModal>("windows/missing", "ghost", TypeStrategy::COMMON);
    modal->setCurrentLayer(layer);
    auto initializer = std::make_shared<RecordingInitializer>("init", journal);
    modal->addFieldInitializerToAll(initializer);
    EXPECT_FALSE(modal->tryOpen());
    EXPECT_FALSE(modal->isOpen());
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_FALSE(ZoomZoneState::Instance().isOpen());
    EXPECT_EQ(ZoomZoneState::Instance().getZoomZoneId(), "") << "nothing recorded";
    EXPECT_TRUE(journal.empty());
}

// Field initializers run inside the opening and may ask for an opening or a closing on the spot.
TEST_F(ModalTest, NestedOpenRequestsAreAnsweredWithoutWaiting) {
    auto modal = window();
    auto other = window("windows/other");
    // Each flag starts as the opposite of the expected answer, so an initializer that never ran
    // would fail the test.
    bool reopened = true, reopenedAnywhere = true, otherOpened = false;
    modal->addFieldInitializerToAll(
        std::make_shared<RecordingInitializer>("init", journal, [&](engine::Node*) {
            reopened = modal->tryOpen();
            reopenedAnywhere = modal->tryOpenAnywhere();
            otherOpened = other->tryOpenAnywhere();
        }));
    ASSERT_TRUE(modal->tryOpen());
    EXPECT_FALSE(reopened);
    EXPECT_FALSE(reopenedAnywhere);
    EXPECT_TRUE(otherOpened) << "another window may open above it";
    // A single entry shows that the refused requests did not run the initializers again.
    EXPECT_EQ(journal, std::vector<std::string>{"init.init"});
    EXPECT_EQ(windowsInLayer(), 2u);
}

TEST_F(ModalTest, NestedCloseRequestTakesEffectOnceTheOpeningHasFinished) {
    auto modal = window();
    bool closeAccepted = false;
    bool laterSawContent = false;
    // Added to all, so it runs before the tagged initializer below, which can then see whether the
    // close has already happened.
    modal->addFieldInitializerToAll(std::make_shared<RecordingInitializer>(
        "closer", journal, [&](engine::Node*) { closeAccepted = modal->tryClose(); }));
    modal->setFieldInitializerByTag(
        std::make_shared<RecordingInitializer>("later", journal,
                                               [&](engine::Node* root) {
                                                   laterSawContent =
                                                       root && root->getParent() == layer && modal->isOpen();
                                               }),
        "tag");
    // Released at the end of this statement, so it must not appear in the journal.
    modal->addListener(std::make_shared<RecordingListener>("gone", journal));
    auto listener = std::make_shared<RecordingListener>("listener", journal);
    modal->addListener(listener);

    // True although the window is closed again on return: the result says that the opening took
    // place, not that the window is still open.
    EXPECT_TRUE(modal->tryOpen());
    EXPECT_TRUE(closeAccepted);
    EXPECT_TRUE(laterSawContent) << "the opening finishes before the close";
    EXPECT_FALSE(modal->isOpen());
    EXPECT_FALSE(CacheWindow::Instance().isOpen());
    EXPECT_EQ(windowsInLayer(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"closer.init", "later.init", "listener.open",
                                                 "listener.close", "closer.destroy", "later.destroy"}));
    // The closer runs in this opening too, so only the accepted request is checked, not that the
    // window stays open.
    EXPECT_TRUE(modal->tryOpen()) << "the window opens again normally";
}

// Journals only the start and the activation of a session; the other calls leave no entry, so a
// test cannot see them here. The journal is held by reference and has to outlive the session.
class RecordingSession : public IGameSession {
public:
    explicit RecordingSession(std::vector<std::string>& journal) : journal_(journal) {}
    bool tryZoom() override { return false; }
    bool tryUnZoom() override { return false; }
    bool tryStartGameSession() override {
        journal_.push_back("start");
        return true;
    }
    void activateState() override { journal_.push_back("activate"); }
    void deactivateState() override {}
    bool tryExecuteHint() override { return false; }

private:
    std::vector<std::string>& journal_;
};

TEST_F(ModalTest, RewardWindowHandsOutItsToolAndRestartsTheSession) {
    auto award = std::make_shared<ZoomZoneModal>("windows/award", "", TypeStrategy::COMMON);
    award->setCurrentLayer(layer);
    auto session = std::make_shared<RecordingSession>(journal);
    award->setFieldInitializerByTag(
        std::make_shared<FIeildInitializerClose>("images/medal.png", "medal", award, session),
        "REWARD_FIELD_INIT");
    ASSERT_TRUE(award->tryOpen());
    EXPECT_EQ(h.textOf("reward.btn_ok"), "ok");
    EXPECT_EQ(h.textOf("reward.txt"), "Your Award!");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(h.find("reward.award"))->getTextureName(), "images/medal.png");

    ASSERT_TRUE(h.tap("reward.btn_ok"));
    EXPECT_FALSE(award->isOpen());
    // The comparison covers the opening as well as the tap: over both, the session is started once
    // and then activated once.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "activate"}));
    EXPECT_TRUE(ServiceProvider::getInstance().getToolService()->wasFound("medal"));
}

TEST(ButtonItem, PositionIsTheOriginUntilInitFindsTheButton) {
    engine::testing::Harness h(puzzle_test::options("puzzles_windows"));
    // The layout is read straight into a node; this pointer keeps the tree alive while the test
    // uses the button inside it.
    std::shared_ptr<engine::Node> root = engine::LayoutReader::createNode("windows/plain");
    auto command = std::make_shared<CountingCommand>();
    std::vector<std::string> journal;
    auto initializer = std::make_shared<RecordingInitializer>("init", journal);

    ButtonItem missing("panel.nothing", command, "Title");
    EXPECT_EQ(missing.init(root.get()), nullptr);
    EXPECT_EQ(missing.getPosition(), (engine::Vec2{0.f, 0.f}));

    ButtonItem item("btn_ok", command, "Title", initializer);
    EXPECT_EQ(item.getPosition(), (engine::Vec2{0.f, 0.f}));
    engine::Node* button = item.init(root.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(item.getPosition(), (engine::Vec2{100.f, 100.f}));
    EXPECT_EQ(dynamic_cast<engine::Button*>(button)->getTitleText(), "Title");
    // Unlike a window's initializers, which get the root of the content.
    EXPECT_EQ(initializer->lastRoot, button) << "the initializer gets the button";
}

}  // namespace
