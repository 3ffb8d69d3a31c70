/*
 * Pins down the edge cases of the small helpers: finding nodes by path, splitting and parsing
 * text, walking weak listeners, reading item lists and preparing a scrolling label, and also the
 * global timer and the touch event queue. The helpers are called directly on hand-made input. The
 * timer and the queue are singletons, so their state carries over from one test to the next within
 * a process.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "app/GlobalTimer.h"
#include "app/Helper.h"
#include "app/TouchEventManager.h"
#include "app/Utility.h"
#include "engine/core/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

// A path is followed one level per dot: "a.b" finds a under the root, then b under a. An empty
// path gives the root itself, and a missing step or a null root gives null.
TEST(Utility, TryGetNodeFromNameFollowsDirectChildren) {
    engine::testing::Harness h;
    auto root = engine::Node::create();
    auto a = engine::Node::create();
    auto b = engine::Node::create();
    a->setName("a");
    b->setName("b");
    a->addChild(b);
    root->addChild(a);
    EXPECT_EQ(Utility::tryGetNodeFromName("", root.get()), root.get());
    EXPECT_EQ(Utility::tryGetNodeFromName("a.b", root.get()), b.get());
    EXPECT_EQ(Utility::tryGetNodeFromName("a.c", root.get()), nullptr);
    EXPECT_EQ(Utility::tryGetNodeFromName("b", root.get()), nullptr);  // not a direct child
    EXPECT_EQ(Utility::tryGetNodeFromName("a", nullptr), nullptr);
}

// A delimiter closes a piece and does not open a new one at the end: "a|b|" gives two pieces, not
// three, and "|" gives a single empty one. Empty text gives no pieces at all.
TEST(Utility, SplitReadsLikeLinesWithTheDelimiterAsLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a|b|", {"a", "b"}},
        {"|a", {"", "a"}},
        {"a||b", {"a", "", "b"}},
        {"|", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        Utility::split(c.text, '|', std::back_inserter(got));
        EXPECT_EQ(got, c.pieces) << "text \"" << c.text << '"';
    }
}

// The second argument, 3, is the fallback for text with no number at its start and for
// 99999999999, which does not fit an int. Otherwise reading stops at the first character that is
// not part of the number, so "12ab" gives 12.
TEST(Helper, GetValFromStringReadsLikeAStream) {
    struct Case {
        std::string text;
        int expected;
    } cases[] = {
        {"-7", -7}, {"", 3}, {"abc", 3}, {"01", 1}, {" 1", 1}, {"3 apples", 3}, {"12ab", 12},
        {"+5", 5}, {"99999999999", 3}, {"-", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::getValFromString<int>(c.text, 3), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Helper::getStringFromType<int>(-42), "-42");
}

TEST(Utility, SafeIterationCallsLiveListenersAndPurgesExpiredOnes) {
    struct Listener {
        int calls = 0;
    };
    auto first = std::make_shared<Listener>();
    auto third = std::make_shared<Listener>();
    // The middle listener has no other owner and dies at the end of this statement, so its entry
    // is already expired when the walk starts.
    std::vector<std::weak_ptr<Listener>> list{first, std::make_shared<Listener>(), third};
    Utility::safeIterateOverVectorWeakPtr(list, [](const std::shared_ptr<Listener>& l) { ++l->calls; });
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(third->calls, 1);
    EXPECT_EQ(list.size(), 2u);

    // A listener appended during the walk is called in the same walk.
    auto late = std::make_shared<Listener>();
    bool appended = false;
    Utility::safeIterateOverVectorWeakPtr(list, [&](const std::shared_ptr<Listener>& l) {
        ++l->calls;
        // Without the flag every call would append another entry and the walk would never reach
        // the end. The push_back may also move the vector's storage, so the walk must not keep
        // iterators or references across a call.
        if (!appended) {
            appended = true;
            list.push_back(late);
        }
    });
    EXPECT_EQ(late->calls, 1);
}

TEST(Utility, LoadFromNodeListTakesItemPathsInOrder) {
    // The text is a writable array because rapidxml parses in place; the nodes point into it, so
    // it must live as long as the document.
    char xml[] = "<z><junk/><list><note/><item path='a'/><item path='b.c'/></list><other><item path='x'/></other></z>";
    rapidxml::xml_document<> doc;
    doc.parse<0>(xml);
    auto* z = doc.first_node("z");
    EXPECT_EQ(Utility::loadFromNodeList(z, "list"), (std::vector<std::string>{"a", "b.c"}));
    EXPECT_TRUE(Utility::loadFromNodeList(z, "missing").empty());
    EXPECT_TRUE(Utility::loadFromNodeList(z, "").empty());  // the first child, <junk/>, has no items
}

TEST(Utility, HandleListViewPreparesAScrollingLabel) {
    engine::testing::Harness h;
    auto root = engine::Node::create();
    auto list = engine::ListView::create();
    list->setName("scroll");
    list->setContentSize({400, 100});
    auto label = engine::Text::create("old", "", 20);
    label->setName("txt");
    list->addChild(label);
    root->addChild(list);
    engine::Text* got = Utility::handleListView(root.get(), "scroll", "txt");
    ASSERT_EQ(got, label.get());
    // The label is made 20 narrower than the 400 wide list and twice its height of 100.
    EXPECT_EQ(got->getContentSize(), (engine::Size{380, 200}));
    EXPECT_FALSE(got->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(got->getString(), "");
    EXPECT_EQ(Utility::handleListView(root.get(), "scroll", "nope"), nullptr);
    EXPECT_EQ(Utility::handleListView(root.get(), "nope", "txt"), nullptr);
}

namespace {
struct CountingTimer : ITimer {
    int ticks = 0;
    void onTick(float elapsed) override {
        EXPECT_EQ(elapsed, 1.0f);
        ++ticks;
    }
};
}  // namespace

TEST(GlobalTimer, TimerAddedTwiceAndRemovedOnceNoLongerTicks) {
    GlobalTimer& g = GlobalTimer::Instance();
    auto t = std::make_shared<CountingTimer>();
    g.addTimer(t);
    g.addTimer(t);
    g.onTick();
    // Adding the same timer twice makes two entries, so one tick calls it twice; a single removal
    // drops both.
    EXPECT_EQ(t->ticks, 2);
    g.removeTimer(t);
    g.onTick();
    EXPECT_EQ(t->ticks, 2);
    {
        // The timer list does not own its timers: this one dies with the block.
        auto gone = std::make_shared<CountingTimer>();
        g.addTimer(gone);
    }
    g.onTick();  // the expired entry is dropped
    EXPECT_EQ(g.size(), 0u);
}

TEST(TouchEventManager, GetEventTakesTheLastAndEmptiesTheQueue) {
    auto& m = TouchEventManager::getInstance();
    // Earlier tests may have left events in the shared queue.
    m.clearEvents();
    m.addEvent(TouchEventManager::TouchEvent::Click);
    m.addEvent(TouchEventManager::TouchEvent::None);
    m.addEvent(TouchEventManager::TouchEvent::Click);
    EXPECT_EQ(m.getEvent(), TouchEventManager::TouchEvent::Click);
    EXPECT_EQ(m.getEvent(), TouchEventManager::TouchEvent::None);
}
