// The tool service over the tools of tests/fixtures/data_basic: rope, key, Box, and rope again.
#include <gtest/gtest.h>

#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/testing/Harness.h"
#include "inventory/ToolServiceImpl.h"
#include "inventory/ToolServiceSingleton.h"

namespace {

engine::testing::HarnessOptions basicPackOptions() {
    engine::testing::HarnessOptions options;
    options.contentDir = DREAD_FIXTURES_DIR "/data_basic";
    return options;
}

class RecordingListener : public IListenerToolService {
public:
    void onFoundTool(std::shared_ptr<ToolItem> tool) override { calls.push_back("found " + tool->getID()); }
    void onUseTool(std::shared_ptr<ToolItem> tool) override { calls.push_back("used " + tool->getID()); }
    std::vector<std::string> calls;
};

class ToolServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataGame::reloadInstance();
        ServiceProvider::getInstance().getDbService()->clear();
        ToolServiceSingleton::Instance().reset();
    }
    std::vector<std::string> inventory() const {
        std::vector<std::string> ids;
        for (const auto& tool : service.getToolInInventary()) ids.push_back(tool->getID());
        return ids;
    }
    bool stored(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }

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
    service.onFound("Box");
    service.onFound("key");
    EXPECT_TRUE(stored("was_found_toolkey_prefix_toolkey"));
    EXPECT_TRUE(service.wasFound("key"));
    EXPECT_TRUE(service.canApply("key"));
    EXPECT_EQ(inventory(), (Ids{"key", "Box"}));
    EXPECT_EQ(listener->calls, (Ids{"found Box", "found key"}));

    // Two entries with one id share their flags; look-ups give the first.
    service.onFound("rope");
    EXPECT_EQ(inventory(), (Ids{"rope", "key", "Box", "rope"}));
    EXPECT_EQ(service.getToolItemByID("rope")->getImage(), "tools/rope.png");
}

TEST_F(ToolServiceTest, ApplyingUsesAToolOnceAndKeepsItFound) {
    auto listener = std::make_shared<RecordingListener>();
    service.addListener(listener);
    std::shared_ptr<ToolItem> key = service.getToolItemByID("key");
    EXPECT_FALSE(service.tryApply(key));  // not found yet
    service.onFound("key");
    EXPECT_TRUE(service.tryApply(key));
    EXPECT_TRUE(stored("was_used_toolkey_prefix_toolkey"));
    EXPECT_TRUE(inventory().empty());
    EXPECT_TRUE(service.wasFound("key"));
    EXPECT_FALSE(service.tryApply(key));
    EXPECT_FALSE(service.tryApply(nullptr));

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
        service.onFound(id);
        EXPECT_FALSE(service.wasFound(id)) << id;
    }
    EXPECT_TRUE(listener->calls.empty());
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
    gone.reset();
    service.onFound("key");
    EXPECT_EQ(first->calls, (Ids{"found key", "found key"}));
    EXPECT_EQ(last->calls, (Ids{"found key"}));
    EXPECT_EQ(ToolServiceSingleton::Instance().getListeners().size(), 3u);

    service.removeListener(first);
    EXPECT_EQ(ToolServiceSingleton::Instance().getListeners().size(), 1u);
    // Another instance of the service tells the same listeners.
    ToolServiceImpl().onFound("rope");
    EXPECT_EQ(first->calls.size(), 2u);
    EXPECT_EQ(last->calls, (Ids{"found key", "found rope"}));
}
