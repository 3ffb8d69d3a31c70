/*
 * Checks that a location item passes preparation, activation and reset on to a preparer it shares
 * with its copies, and that a zoom zone derives its type from its main strategy and tracks a
 * current one. The stubs record the calls in public fields, which the tests read through their own
 * shared pointers while the item or zone under test works on the same object. The dotted-path test
 * builds a small node tree by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/testing/Harness.h"
#include "location/BaseDesc.h"
#include "location/LocationItem.h"
#include "location/ZoomZone.h"
#include "puzzles/NullStrategyZoomZone.h"

namespace {

class CountingPreparer : public IPreparerDesc {
public:
    void prepare(engine::Node* node) override { prepared = node; }
    void onActivate() override { ++activations; }
    // Counts down, so that activations reads as a balance: one activation and one deactivation
    // bring it back to 0.
    void onDeActivate() override { --activations; }
    void reset() override { ++resets; }
    engine::Node* prepared = nullptr;
    int activations = 0;
    int resets = 0;
};

class BossStrategy : public NullStrategyZoomZone {
public:
    TypeStrategy getTypeStrategy() const override { return TypeStrategy::BOSS; }
    void reset() override { ++resets; }
    void initZoomZone(engine::Node* node) override { initialisedOn = node; }
    int resets = 0;
    engine::Node* initialisedOn = nullptr;
};

}  // namespace

TEST(LocationItem, DestroyingAnyCopyResetsTheSharedPreparer) {
    auto preparer = std::make_shared<CountingPreparer>();
    {
        LocationItem item(std::make_shared<BaseDesc>("n"), preparer);
        { LocationItem copy = item; }
        // The inner copy is already gone, and its destructor alone made this reset, although item
        // still holds the same preparer.
        EXPECT_EQ(preparer->resets, 1);
        LocationItem moved = std::move(item);  // the emptied source resets nothing
        EXPECT_EQ(preparer->resets, 1);
        moved.onActivate();
        EXPECT_EQ(preparer->activations, 1);
        moved.onDeactivate();
        EXPECT_EQ(preparer->activations, 0);
    }
    // The second reset comes from moved. The use count of 1 is the test's own pointer, so no item
    // has kept a reference.
    EXPECT_EQ(preparer->resets, 2);
    EXPECT_EQ(preparer.use_count(), 1);
}

TEST(LocationItem, PreparesTheNodeAtItsDottedPathOrStaysUnprepared) {
    engine::testing::Harness harness;
    auto room = engine::Node::create();
    auto shelf = engine::Node::create();
    auto cup = engine::Node::create();
    shelf->setName("shelf");
    cup->setName("cup");
    shelf->addChild(cup);
    room->addChild(shelf);

    auto preparer = std::make_shared<CountingPreparer>();
    LocationItem item(std::make_shared<BaseDesc>("shelf.cup"), preparer);
    item.onInitLocation(room.get());
    EXPECT_EQ(preparer->prepared, cup.get());
    EXPECT_EQ(item.getNodeName(), "shelf.cup");

    auto missing = std::make_shared<CountingPreparer>();
    // The shelf is found but has no child "plate", so prepare is never called and the pointer
    // keeps its initial null.
    LocationItem(std::make_shared<BaseDesc>("shelf.plate"), missing).onInitLocation(room.get());
    EXPECT_EQ(missing->prepared, nullptr);
}

TEST(ZoomZoneRecord, ReportsABossByItsMainStrategyAndResetsItsCurrentStrategy) {
    auto boss = std::make_shared<BossStrategy>();
    auto zone = std::make_shared<ZoomZone>(ZoomZoneDesc{"zones/boss", "boss", boss, boss});
    EXPECT_EQ(zone->getTypePreparator(), IPreparerDesc::kPreparatorBoss);
    auto common =
        std::make_shared<ZoomZone>(ZoomZoneDesc{"p", "c", std::make_shared<NullStrategyZoomZone>(), nullptr});
    EXPECT_EQ(common->getTypePreparator(), IPreparerDesc::kPreparatorCommon);
    EXPECT_EQ(LocationItem(std::make_shared<BaseDesc>("b"), zone).getTypePreparator(),
              0);  // resets on the way out

    zone->changeOnStateActive();
    EXPECT_EQ(zone->getCurrentStrategy(), boss);
    zone->reset();
    EXPECT_FALSE(zone->getCurrentStrategy());
    // The temporary item above had already reset the zone, but with no current strategy at that
    // time the boss was not reached.
    EXPECT_EQ(boss->resets, 1);
    EXPECT_FALSE(zone->onTouchActivatorZoomZone("other"));
    zone->onActivate();
    EXPECT_TRUE(zone->isActive());
    zone->onDeActivate();
    EXPECT_FALSE(zone->isActive());
}
