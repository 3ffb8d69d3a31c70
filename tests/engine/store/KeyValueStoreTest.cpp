// Behaviour both stores share, run against each implementation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/support/helpers/KvSamples.h"
#include "tests/support/helpers/TempDir.h"

namespace {

// A maker supplies a display name and a make() that builds a store. This one has no use for the
// folder, but takes it so the fixture can call both makers alike.
struct MemoryStoreMaker {
    static constexpr const char* name = "Memory";
    std::unique_ptr<engine::KeyValueStore> make(const test_support::TempDir&) {
        return std::make_unique<engine::MemoryKeyValueStore>();
    }
};

struct SqliteStoreMaker {
    static constexpr const char* name = "Sqlite";
    std::unique_ptr<engine::KeyValueStore> make(const test_support::TempDir& dir) {
        auto store = std::make_unique<engine::SqliteKeyValueStore>(dir.file("save.db"));
        // An ASSERT cannot be used here because it needs a function returning void. After a
        // failure the store is still returned.
        EXPECT_TRUE(store->ok()) << store->error();
        return store;
    }
};

template <typename Maker>
class KeyValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null store_.
        ASSERT_FALSE(dir_.path().empty());
        store_ = Maker().make(dir_);
    }
    // Members are destroyed in reverse order, so store_ closes its file before dir_ goes away.
    // Keep this order.
    test_support::TempDir dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
struct MakerName {
    // The type's index is ignored and the maker's own name becomes the suffix, as in
    // KeyValueStore/Sqlite.
    template <typename Maker>
    static std::string GetName(int) {
        return Maker::name;
    }
};
TYPED_TEST_SUITE(KeyValueStore, Makers, MakerName);

TYPED_TEST(KeyValueStore, UnwrittenKeysReadTheirDefaults) {
    // The base class depends on the template parameter, so store_ is found only through this->.
    auto& store = *this->store_;
    EXPECT_FALSE(store.getBool("never"));
    EXPECT_TRUE(store.getBool("never", true));
    EXPECT_EQ(store.getInt("never"), 0);
    EXPECT_EQ(store.getInt("never", -3), -3);
    EXPECT_EQ(store.getString("never"), "");
    EXPECT_EQ(store.getString("never", "fallback"), "fallback");
}

TYPED_TEST(KeyValueStore, ReadingAnotherTypeThanWrittenGivesTheDefault) {
    auto& store = *this->store_;
    store.setInt("a", 5);
    EXPECT_FALSE(store.getBool("a"));
    EXPECT_EQ(store.getString("a", "d"), "d");
    store.setBool("b", true);
    EXPECT_EQ(store.getInt("b", 9), 9);
    // Text that looks like a number or a truth value is not converted: both reads below give their
    // defaults, 9 and false.
    store.setString("c", "1");
    EXPECT_EQ(store.getInt("c", 9), 9);
    EXPECT_FALSE(store.getBool("c"));
}

TYPED_TEST(KeyValueStore, WritingAnotherTypeReplacesTheValue) {
    auto& store = *this->store_;
    store.setInt("k", 5);
    store.setBool("k", true);
    EXPECT_TRUE(store.getBool("k"));
    // Getting -1 shows two things: the old 5 is gone, and the stored true is not read as 1.
    EXPECT_EQ(store.getInt("k", -1), -1);
    store.setString("k", "text");
    EXPECT_EQ(store.getString("k"), "text");
    EXPECT_FALSE(store.getBool("k"));
    store.setInt("k", 7);
    EXPECT_EQ(store.getInt("k"), 7);
    EXPECT_EQ(store.getString("k", "gone"), "gone");
}

TYPED_TEST(KeyValueStore, OverwritingKeepsTheLastValue) {
    auto& store = *this->store_;
    store.setBool("flag", true);
    store.setBool("flag", false);
    // With true as the default, false can only come from the stored value.
    EXPECT_FALSE(store.getBool("flag", true));
    store.setInt("n", 1);
    store.setInt("n", 2);
    EXPECT_EQ(store.getInt("n"), 2);
}

TYPED_TEST(KeyValueStore, AwkwardValuesReadBackExactly) {
    test_support::writeKvSamples(*this->store_);
    // Each mismatch is a non-fatal failure, so one run reports them all.
    for (const auto& problem : test_support::checkKvSamples(*this->store_)) ADD_FAILURE() << problem;
}

}  // namespace
