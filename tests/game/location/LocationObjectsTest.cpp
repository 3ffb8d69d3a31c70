/*
 * Runs the preparers of a fixture room in a live scene and checks when a tap opens a zone's
 * window, leaves the room or hands over a tool. The scene tests enter a room through the shared
 * fixture, tap nodes by name, and step or advance the harness where an effect needs time before it
 * is read. An open window is process-wide state: until it is closed, other zones refuse to act.
 * The last test needs no scene and wraps its preparers in items directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LocationTestSupport.h"
#include "engine/ui/ListView.h"
#include "inventory/IListenerToolService.h"
#include "inventory/ListTools.h"
#include "location/BaseDesc.h"
#include "location/PreparatorFoundItem.h"
#include "location/ZoomZone.h"

namespace {

using location_test::LocationTest;

// Compares the full node name and takes the first match. Null means either that no item has that
// name or that its preparer is not a zoom zone, because the dynamic cast then fails.
std::shared_ptr<ZoomZone> zoneOf(GameScene* scene, const std::string& nodeName) {
    for (const LocationItem& item : scene->getLocationData().items)
        if (item.getNodeName() == nodeName) return std::dynamic_pointer_cast<ZoomZone>(item.getPreparer());
    return nullptr;
}

struct FoundCounter : IListenerToolService {
    void onFoundTool(std::shared_ptr<ToolItem>) override { ++found; }
    void onUseTool(std::shared_ptr<ToolItem>) override {}
    int found = 0;
};

TEST_F(LocationTest, TapWhileAnotherWindowIsOpenDoesNothing) {
    enterRoom("hall");
    ASSERT_TRUE(h().tap("zone_box"));
    h().step();
    ASSERT_TRUE(h().isShown("box_window"));
    EXPECT_TRUE(CacheWindow::Instance().isOpen());
    EXPECT_EQ(h().find("hall")->getOpacity(), 200)
        << "the zone's surroundings are dimmed while its window is open";

    ASSERT_TRUE(h().tap("zone_safe"));
    h().step();
    EXPECT_FALSE(h().isShown("safe_window"));
    ASSERT_TRUE(h().tap("zone_door"));  // its strategy leaves the room without any window of its own
    // Long enough for a room change to finish, as the same wait at the end of this test shows, so
    // the unchanged id means the tap was refused and not merely still pending.
    h().advance(1.5f);
    EXPECT_EQ(runningGameScene()->getLocationData().id, "hall");

    ASSERT_TRUE(h().tap("box_window.close"));
    h().step();
    EXPECT_FALSE(h().isShown("box_window"));
    EXPECT_EQ(h().find("hall")->getOpacity(), 255);
    // The same two taps as before now work, which proves that the open window was what blocked
    // them.
    ASSERT_TRUE(h().tap("zone_safe"));
    h().step();
    EXPECT_TRUE(h().isShown("safe_window"));
    ASSERT_TRUE(h().tap("safe_window.close"));
    ASSERT_TRUE(h().tap("zone_door"));
    h().advance(1.5f);
    EXPECT_EQ(runningGameScene()->getLocationData().id, "plain");
}

TEST_F(LocationTest, RoomEnteredAgainFromItselfKeepsItsZonesWorking) {
    // A door whose target has no location file leads to the first room, which may be the room itself: the
    // new scene of the room is built before the old one is torn down, and tearing the old one down must
    // not reset the zones the new one has just prepared.
    enterRoom("hall");
    // A scene is already running, so this call goes through replaceScene instead of runWithScene.
    enterRoom("hall");
    h().advance(0.2f);
    ASSERT_TRUE(h().tap("zone_box"));
    h().step();
    EXPECT_TRUE(h().isShown("box_window"));
}

TEST_F(LocationTest, ToolOpeningAnotherZoneIsRefused) {
    GameScene* scene = enterRoom("hall");
    std::shared_ptr<ZoomZone> box = zoneOf(scene, "zone_box");
    ASSERT_NE(box, nullptr);
    // The zone answers to its own activator name, "box_zone", which differs from its node name
    // "zone_box". A foreign name must neither open a window nor mark one as open.
    EXPECT_FALSE(box->onTouchActivatorZoomZone("safe"));
    h().step();
    EXPECT_EQ(h().find("box_window"), nullptr);
    EXPECT_FALSE(CacheWindow::Instance().isOpen());

    EXPECT_TRUE(box->onTouchActivatorZoomZone("box_zone"));
    h().step();
    EXPECT_TRUE(h().isShown("box_window"));
    EXPECT_FALSE(box->onTouchActivatorZoomZone("box_zone")) << "a window is open";
}

TEST_F(LocationTest, ItemWhoseNodeIsMissingStaysUnprepared) {
    GameScene* scene = enterRoom("hall");
    // The item is still listed in the location data, so the zone itself is found; what stays null
    // is the strategy and window that preparation would have given it.
    std::shared_ptr<ZoomZone> missing = zoneOf(scene, "zone_missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getCurrentStrategy(), nullptr);
    EXPECT_EQ(missing->getWindow(), nullptr);
}

TEST_F(LocationTest, FoundObjectWhoseToolIsAlreadyFoundIsHiddenAndTakesNoTap) {
    // Marked as found before the room is entered, so that the object is already hidden once the
    // scene is up.
    services().getToolService()->onFound("key");
    enterRoom("hall");
    engine::Node* object = h().find("found_key");
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->isVisible());

    auto counter = std::make_shared<FoundCounter>();
    services().getToolService()->addListener(counter);
    // Shown again by hand so that the tap has something to land on. The listener was added after
    // onFound, so a count of 0 speaks for this tap alone.
    object->setVisible(true);
    ASSERT_TRUE(h().tap("found_key"));
    EXPECT_EQ(counter->found, 0);
    EXPECT_TRUE(object->isVisible());
}

TEST_F(LocationTest, FoundObjectTappedTwiceGivesItsToolOnce) {
    enterRoom("hall");
    auto counter = std::make_shared<FoundCounter>();
    services().getToolService()->addListener(counter);
    engine::Node* object = h().find("found_key");
    ASSERT_NE(object, nullptr);
    // Taken while the object is still shown: the first tap hides it, so the second has to aim at
    // the remembered point and not at the node.
    const engine::Vec2 where = engine::testing::Harness::centerOf(object);

    ASSERT_TRUE(h().tap("found_key"));
    EXPECT_EQ(counter->found, 1);
    EXPECT_FALSE(object->isVisible());
    EXPECT_TRUE(services().getToolService()->wasFound("key"));
    EXPECT_EQ(RegistryComponent::Instance().getListTools()->getListView()->getItems().size(), 1u)
        << "the key is in the bar";

    h().tapAt(where);
    EXPECT_EQ(counter->found, 1);
}

struct FixedTypeStrategy : IStrategyZoomZone {
    explicit FixedTypeStrategy(TypeStrategy t) : type(t) {}
    void initZoomZone(engine::Node*) override {}
    void execute(std::shared_ptr<IModal>) override {}
    void addListenerState(std::shared_ptr<IListenerStateZoomZone>) override {}
    TypeStrategy getTypeStrategy() const override { return type; }
    TypeStrategy type;
};

TEST(LocationObjects, PreparerTypeMarksOnlyBossZones) {
    struct Case {
        std::shared_ptr<IPreparerDesc> preparer;
        int expected;
    };
    // The second strategy is null, so the type can come from the main strategy alone.
    auto zone = [](TypeStrategy type) {
        return std::make_shared<ZoomZone>(
            ZoomZoneDesc{"zones/box", "z", std::make_shared<FixedTypeStrategy>(type), nullptr});
    };
    const Case cases[] = {{zone(TypeStrategy::BOSS), 0},
                          {zone(TypeStrategy::COMMON), 1},
                          {std::make_shared<PreparatorFoundItem>(std::string("key")), 1}};
    for (const Case& c : cases) {
        LocationItem item(std::make_shared<BaseDesc>("node"), c.preparer);
        EXPECT_EQ(item.getTypePreparator(), c.expected);
    }
}

}  // namespace
