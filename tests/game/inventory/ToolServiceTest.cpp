// The tool service over the tools of tests/fixtures/data_basic: rope, key, Box, and rope again.
#include <gtest/gtest.h>

#include <functional>

#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/testing/Harness.h"
#include "inventory/ToolServiceImpl.h"
#include "inventory/ToolServiceSingleton.h"
#include "save/DBServiceImpl.h"
#include "save/DBServiceImplDebug.h"

namespace {

// The fixture path is joined to the macro at compile time, so DREAD_FIXTURES_DIR must be a string
// literal.
engine::testing::HarnessOptions basicPackOptions() {
    engine::testing::HarnessOptions options;
    options.contentDir = DREAD_FIXTURES_DIR "/data_basic";
    return options;
}

// Writes each notice as one string, such as "found key", so a single comparison covers the kind,
// the tool and the order.
class RecordingListener : public IListenerToolService {
public:
    void onFoundTool(std::shared_ptr<ToolItem> tool) override { calls.push_back("found " + tool->getID()); }
    void onUseTool(std::shared_ptr<ToolItem> tool) override { calls.push_back("used " + tool->getID()); }
    std::vector<std::string> calls;
};

class ToolServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Content, save and listener list live in singletons that outlast a test, so each is
        // renewed here. The harness member is built before SetUp runs, so the content is read with
        // its options in place.
        DataGame::reloadInstance();
        ServiceProvider::getInstance().getDbService()->clear();
        ToolServiceSingleton::Instance().reset();
    }
    // Keeps the order and the repeats the service gives, as the tests compare whole lists.
    std::vector<std::string> inventory() const {
        std::vector<std::string> ids;
        for (const auto& tool : service.getToolInInventary()) ids.push_back(tool->getID());
        return ids;
    }
    // Reads the save directly, past the tool service, to prove that a flag was really written
    // under the expected key.
    bool stored(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }

    // Must stay above the service: members are built in this order and destroyed in reverse, so
    // the engine is there for the service's whole life.
    engine::testing::Harness harness{basicPackOptions()};
    ToolServiceImpl service;
};

using Ids = std::vector<std::string>;

}  // namespace

TEST_F(ToolServiceTest, AFreshStoreHoldsNoTool) {
    EXPECT_TRUE(inventory().empty());
    for (const char* id : {"rope", "key", "Box"}) {
        EXPECT_FALSE(service.canApply(id)) << id;
        EXPECT_FALSE(service.wasFound(id)) << id;
    }
}

TEST_F(ToolServiceTest, AFoundToolIsStoredAndHeldAtItsPlaceInTheToolsFile) {
    auto listener = std::make_shared<RecordingListener>();
    service.addListener(listener);
    // Found in the order Box, key, while the file has the key first. The inventory follows the
    // file and the listener hears the order of finding.
    service.onFound("Box");
    service.onFound("key");
    EXPECT_TRUE(stored("was_found_toolkey_prefix_toolkey"));
    EXPECT_TRUE(service.wasFound("key"));
    EXPECT_TRUE(service.canApply("key"));
    EXPECT_EQ(inventory(), (Ids{"key", "Box"}));
    EXPECT_EQ(listener->calls, (Ids{"found Box", "found key"}));

    // Two entries with one id share their flags; look-ups give the first.
    service.onFound("rope");
    // One call yields two entries because both "rope" tools read the same found flag. The file
    // order rope, key, Box, rope is now held in full.
    EXPECT_EQ(inventory(), (Ids{"rope", "key", "Box", "rope"}));
    EXPECT_EQ(service.getToolItemByID("rope")->getImage(), "tools/rope.png");
}

TEST_F(ToolServiceTest, ApplyingUsesAToolOnceAndKeepsItFound) {
    auto listener = std::make_shared<RecordingListener>();
    service.addListener(listener);
    // Looking a tool up does not depend on its having been found; only applying it does.
    std::shared_ptr<ToolItem> key = service.getToolItemByID("key");
    EXPECT_FALSE(service.tryApply(key));  // not found yet
    service.onFound("key");
    EXPECT_TRUE(service.tryApply(key));
    EXPECT_TRUE(stored("was_used_toolkey_prefix_toolkey"));
    EXPECT_TRUE(inventory().empty());
    EXPECT_TRUE(service.wasFound("key"));
    // The key was used above, so it is no longer in hand and cannot be applied again. Neither this
    // refusal nor the null one below reaches the listener.
    EXPECT_FALSE(service.tryApply(key));
    EXPECT_FALSE(service.tryApply(nullptr));

    // Listeners are told a second time, yet the used flag from before still stands, and a tool is
    // held only when it is found and not used.
    service.onFound("key");  // told again, but a used-up tool does not come back
    EXPECT_TRUE(inventory().empty());
    EXPECT_EQ(listener->calls, (Ids{"found key", "used key", "found key"}));
}

TEST_F(ToolServiceTest, UnknownAndDifferentlyCasedIdsNameNoTool) {
    auto listener = std::make_shared<RecordingListener>();
    service.addListener(listener);
    for (const char* id : {"box", "ROPE", "", "nothing"}) {
        EXPECT_FALSE(service.getToolItemByID(id)) << id;
        EXPECT_FALSE(service.canApply(id)) << id;
        // An id that names no tool must leave no trace: no flag is stored and no listener is told.
        service.onFound(id);
        EXPECT_FALSE(service.wasFound(id)) << id;
    }
    EXPECT_TRUE(listener->calls.empty());
    // This is the key that "box" would have produced, so the service did not write it before
    // checking the id.
    EXPECT_FALSE(stored("was_found_toolkey_prefix_toolbox"));
}

TEST_F(ToolServiceTest, ListenersAreToldInOrderAndExpiredOrRemovedOnesAreDropped) {
    auto first = std::make_shared<RecordingListener>();
    auto gone = std::make_shared<RecordingListener>();
    auto last = std::make_shared<RecordingListener>();
    service.addListener(first);
    service.addListener(gone);
    service.addListener(last);
    service.addListener(first);  // no duplicate check: told twice
    // The service does not keep its listeners alive, so this was the last owner and the entry
    // expires.
    gone.reset();
    service.onFound("key");
    EXPECT_EQ(first->calls, (Ids{"found key", "found key"}));
    EXPECT_EQ(last->calls, (Ids{"found key"}));
    // Four entries were added: first, gone, last and first again. Telling them drops the expired
    // one and leaves three.
    EXPECT_EQ(ToolServiceSingleton::Instance().getListeners().size(), 3u);

    // Removes both entries of this listener at once, which leaves only the last one.
    service.removeListener(first);
    EXPECT_EQ(ToolServiceSingleton::Instance().getListeners().size(), 1u);
    // Another instance of the service tells the same listeners.
    ToolServiceImpl().onFound("rope");
    EXPECT_EQ(first->calls.size(), 2u);
    EXPECT_EQ(last->calls, (Ids{"found key", "found rope"}));
}

// The bar's held tools are kept beside the save (HeldTools); whatever changes the flags, they must be what
// reading every tool's flags gives.
class HeldToolsTest : public ToolServiceTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ToolServiceTest::SetUp();
        // True swaps in the service that writes to the engine's store; false keeps the one already
        // in place. The swap comes after the base set-up, which clears the earlier service.
        if (GetParam()) ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>());
    }
    // Fetched anew on each call, because some steps below replace the service and a kept pointer
    // would go on reading the old one.
    static std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
    static std::string found(const std::string& id) { return "was_found_toolkey_prefix_tool" + id; }
    static std::string used(const std::string& id) { return "was_used_toolkey_prefix_tool" + id; }
    // Every tool's two flags, read one by one.
    static Ids byReadingEveryFlag() {
        // The yardstick for the test: it goes through the content's tools in file order and keeps
        // repeats, without asking the tool service, so it cannot share a stale list with it.
        Ids ids;
        for (const auto& tool : DataGame::Instance().getAllTools())
            if (db()->getBooleanByKey(tool->getKeyForFound()) && !db()->getBooleanByKey(tool->getKeyForUsed()))
                ids.push_back(tool->getID());
        return ids;
    }
};

// The steps build on one another and must run in this order. The held list goes from key to key
// and Box, then to Box alone once the key is used, and back to both when the used flag is cleared.
// Rope later adds two entries, which its used flag takes away again.
TEST_P(HeldToolsTest, FollowEveryWayTheFlagsChange) {
    const bool persistent = GetParam();
    struct Step {
        const char* what;
        std::function<void(ToolServiceImpl&)> change;
    };
    const Step steps[] = {
        {"found through the service", [](ToolServiceImpl& s) { s.onFound("key"); }},
        {"flag written directly", [](ToolServiceImpl&) { db()->setBooleanByKey(found("Box"), true); }},
        {"used", [](ToolServiceImpl& s) { s.tryApply(s.getToolItemByID("key")); }},
        {"used flag taken back", [](ToolServiceImpl&) { db()->setBooleanByKey(used("key"), false); }},
        {"a flag overwritten with a number", [](ToolServiceImpl&) { db()->setIntByKey(found("Box"), 1); }},
        {"an id listed twice", [](ToolServiceImpl&) { db()->setBooleanByKey(found("rope"), true); }},
        {"written by a second service",
         [](ToolServiceImpl&) { DBServiceImpl().setBooleanByKey(used("rope"), true); }},
        {"New Game", [](ToolServiceImpl&) { db()->clear(); }},
        {"found after New Game", [](ToolServiceImpl& s) { s.onFound("Box"); }},
        {"another engine store",
         [](ToolServiceImpl&) {
             // The store is filled before it becomes current, so no save service sees this write.
             // The list has to notice the change of store itself.
             auto other = std::make_shared<engine::MemoryKeyValueStore>();
             other->setBool(found("rope") + "Prefix_Key", true);
             engine::Director::instance().setKeyValueStore(other);
         }},
        {"another save service",
         [](ToolServiceImpl&) { ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImplDebug>()); }},
        {"found on the new service", [](ToolServiceImpl& s) { s.onFound("key"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.what) + (persistent ? " (engine store)" : " (in memory)"));
        step.change(service);
        // Compared after each step, since a later change could hide a list that was stale for a
        // while.
        EXPECT_EQ(inventory(), byReadingEveryFlag());
    }
    // Guards against both sides agreeing only because both are empty; the last step has just found
    // the key.
    EXPECT_FALSE(inventory().empty());

    // Content read again: the same ids, but the tools are the new content's.
    DataGame::reloadInstance();
    auto held = service.getToolInInventary();
    ASSERT_FALSE(held.empty());
    // Compares the objects and not their ids: a list kept from before the reload would have equal
    // ids but point to the old content's tools.
    EXPECT_EQ(held.front(), DataGame::Instance().getToolByID(held.front()->getID()));
}

// Bool() gives false and true, so the whole sequence runs once on each kind of save service.
INSTANTIATE_TEST_SUITE_P(Services, HeldToolsTest, ::testing::Bool());
