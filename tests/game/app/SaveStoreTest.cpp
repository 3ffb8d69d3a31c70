/*
 * Checks how game values reach storage, for the in-memory store and the persistent one. Both write
 * under the caller's key plus a prefix, but they clear differently: the in-memory store moves to a
 * new prefix and leaves the old entries behind, while the persistent one keeps its prefix and
 * writes defaults over the keys listed in its registries. The current room is covered too, as it
 * is saved through the same service.
 */
#include <random>

#include "AppTestSupport.h"
#include "engine/app/Random.h"
#include "save/DBServiceImpl.h"
#include "save/HelperDb.h"
#include "save/KeyForSaveData.h"


namespace {
class SaveStore : public ::testing::Test {
protected:
    // Built anew for each test, which also seeds the shared random generator again; the expected
    // prefixes depend on that.
    engine::testing::Harness h;
    std::shared_ptr<DBService> db() { return ServiceProvider::getInstance().getDbService(); }
};

// The prefix after `clears` clears, computed from the generator seeded as the harness seeds it.
std::string prefixAfterClears(uint32_t seed, int clears) {
    std::mt19937 generator(seed);
    std::string prefix = "Prefix_Key";
    for (int i = 0; i < clears; ++i)
        prefix += "_1" + std::to_string(std::uniform_int_distribution<int>(0, 10000)(generator));
    return prefix;
}
}  // namespace

// Replacing the store affects later requests only. The old object lives on as long as somebody
// holds its pointer.
TEST_F(SaveStore, ProviderHandsOutOneStoreUntilReplaced) {
    auto first = db();
    EXPECT_EQ(first.get(), db().get());
    auto other = std::make_shared<DBServiceImplDebug>();
    ServiceProvider::getInstance().setDbService(other);
    EXPECT_EQ(db().get(), other.get());
    first->setIntByKey("still_usable", 1);  // a caller that fetched the old store still holds a live object
    EXPECT_EQ(first->getIntByKey("still_usable"), 1);
}

TEST_F(SaveStore, InMemoryStoreKeepsTypesApartAndStoresUnderKeyPlusPrefix) {
    EXPECT_FALSE(db()->getBooleanByKey("a"));
    EXPECT_EQ(db()->getIntByKey("a"), 0);
    EXPECT_EQ(db()->getStringByKey("a"), "");
    db()->setIntByKey("a", 5);
    // The number 5 under the same key does not read as true: each type has its own map.
    EXPECT_FALSE(db()->getBooleanByKey("a"));
    EXPECT_EQ(db()->getIntByKey("a"), 5);
    db()->setBooleanByKey("intero_video", true);
    EXPECT_TRUE(DBSaverHelper::getInstance().booleans.at("intero_videoPrefix_Key"));
    EXPECT_EQ(DBSaverHelper::getInstance().integers.at("aPrefix_Key"), 5);

    // The comma operator guarantees that the write comes before the read. Changing the returned
    // string afterwards must not reach the stored one.
    std::string copy = (db()->setStringByKey("s", "value"), db()->getStringByKey("s"));
    copy += " changed";
    EXPECT_EQ(db()->getStringByKey("s"), "value");
}

TEST_F(SaveStore, InMemoryClearSwitchesToAFreshPrefixDrawnFromTheSharedGenerator) {
    db()->setBooleanByKey("flag", true);
    db()->clear();
    EXPECT_FALSE(db()->getBooleanByKey("flag"));
    // Nothing was removed: the old entry is still there, and the read went to the new stored key.
    EXPECT_TRUE(DBSaverHelper::getInstance().booleans.at("flagPrefix_Key"));
    // The read just above created this entry: asking for a missing key stores its default under
    // the new prefix.
    EXPECT_EQ(DBSaverHelper::getInstance().booleans.count("flag" + prefixAfterClears(1, 1)), 1u);

    db()->setBooleanByKey("flag", true);
    EXPECT_TRUE(db()->getBooleanByKey("flag"));
    db()->clear();
    EXPECT_FALSE(db()->getBooleanByKey("flag"));
    // The second clear extends the first prefix rather than replacing it, so both draws are needed
    // to work out the key.
    EXPECT_EQ(DBSaverHelper::getInstance().booleans.count("flag" + prefixAfterClears(1, 2)), 1u);
}

TEST_F(SaveStore, SaveKeysOfToolsUseTheFixedPrefixes) {
    EXPECT_EQ(KeyForSaveData::getPrefixTools(), "key_prefix_tool");
    EXPECT_EQ(KeyForSaveData::getPrefixZoomZone(), "key_prefix_zoom_zone");
}

// Saved as it changes, so that a crash resumes in the room the player was in.
TEST_F(SaveStore, CurrentLocationStartsAtZeroAndIsSavedAsItChanges) {
    auto user = ServiceProvider::getInstance().getUserService();
    EXPECT_EQ(user->getCurrentLocationID(), "zero");
    user->setCurrentLocationID("five");
    EXPECT_EQ(user->getCurrentLocationID(), "five");
    EXPECT_EQ(db()->getStringByKey("CURRENT_LOCATION"), "five");
    // Written behind the service's back, so the service sees "four" only once it loads again.
    db()->setStringByKey("CURRENT_LOCATION", "four");
    UserServiceSingleton::Instance().load();
    EXPECT_EQ(user->getCurrentLocationID(), "four");
}

// The harness member of the base class is built first, so replacing the store in this constructor
// takes effect before each test body begins.
class PersistentStore : public SaveStore {
protected:
    PersistentStore() { ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImpl>()); }
    engine::KeyValueStore& engineStore() { return h.store(); }
};

TEST_F(PersistentStore, WritesGoToTheEngineStoreAndAreRegisteredOnceInFirstWrittenOrder) {
    db()->setBooleanByKey("b1", true);
    db()->setBooleanByKey("b2", true);
    // A second write to a key already listed changes the value but must not add it to the registry
    // again.
    db()->setBooleanByKey("b1", false);
    db()->setIntByKey("n", 7);
    db()->setStringByKey("s", "text");
    EXPECT_TRUE(engineStore().getBool("b2Prefix_Key"));
    EXPECT_EQ(engineStore().getInt("nPrefix_Key"), 7);
    EXPECT_EQ(engineStore().getString("sPrefix_Key"), "text");
    EXPECT_EQ(engineStore().getString("Bool_Key_in_DB"), "|b1Prefix_Key|b2Prefix_Key");
    EXPECT_EQ(engineStore().getString("INT_Key_in_DB"), "|nPrefix_Key");
    EXPECT_EQ(engineStore().getString("String_Key_in_DB"), "|sPrefix_Key");
    // Each key is listed with a bar in front, so splitting the registry gives an empty first
    // element. Code that walks the list has to cope with it; a registry never written gives no
    // elements at all.
    EXPECT_EQ(HelperDb::getKeys("Bool_Key_in_DB"),
              (std::vector<std::string>{"", "b1Prefix_Key", "b2Prefix_Key"}));
    EXPECT_TRUE(HelperDb::getKeys("never_written").empty());
}

TEST_F(PersistentStore, ClearWritesDefaultsUnderEveryRegisteredKeyAndKeepsRegistryAndPrefix) {
    // A registry left in the save by an older build that listed a key at every write still clears cleanly.
    engineStore().setString("Bool_Key_in_DB", "|intero_videoPrefix_Key|intero_videoPrefix_Key");
    // The key is already listed, twice even, so this write adds no third entry, as the unchanged
    // registry below shows.
    db()->setBooleanByKey("intero_video", true);
    db()->setIntByKey("Currenttt", 3);
    db()->setStringByKey("history_service", "first|zero|");
    db()->clear();
    EXPECT_EQ(engineStore().getString("Bool_Key_in_DB"), "|intero_videoPrefix_Key|intero_videoPrefix_Key");
    EXPECT_FALSE(db()->getBooleanByKey("intero_video"));
    EXPECT_EQ(db()->getIntByKey("Currenttt"), 0);
    EXPECT_EQ(db()->getStringByKey("history_service"), "");
    EXPECT_EQ(engineStore().getString("INT_Key_in_DB"), "|CurrentttPrefix_Key");
    // The prefix is the same after the clear, so the new value lands under the old stored key and
    // the registry still covers it for the next clear.
    db()->setIntByKey("Currenttt", 1);
    EXPECT_EQ(engineStore().getInt("CurrentttPrefix_Key"), 1);
}
