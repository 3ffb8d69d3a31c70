/*
 * Drives the apply_tool_and_open_door puzzle with taps, tool drops and simulated time, then checks
 * the room, the close-up and the stored flags. A test first sets the starting state with find() or
 * setFlag(), then builds the zone on top of it, and moves the clock past an animation before
 * checking what it left behind. Leaving for another location is seen through a recording game
 * service, which the fixture installs for the length of one test.
 */
#include <gtest/gtest.h>

#include "navigation/IGameService.h"
#include "game/puzzles/ToolVariantsTestSupport.h"

namespace {

// The key opens the lock (the room's lock goes too), the hammer takes the planks off; then the door leads
// to "beyond", through its one-second animation the first time.
const char* const kDoor = R"(
<data_main_strategy door_in_location_id="beyond" node_name="room_door_open" animation_path="anim/door_open">
  <dependency number="2" tool_id="hammer" dep_id="door_planks" animation="anim/step">
    <closed_itemafter_action><item path="planks"/></closed_itemafter_action>
    <visible_now_item><item path="planks_off"/></visible_now_item>
  </dependency>
  <dependency number="1" tool_id="key" dep_id="door_unlocked" animation="anim/step">
    <closed_itemafter_action><item path="lock"/><item path="room_lock"/></closed_itemafter_action>
    <visible_now_item><item path="lock_open"/></visible_now_item>
  </dependency>
</data_main_strategy>)";

// Writes a location change down instead of making it, so a test can check both where the door led
// and how many times.
class RecordingGameService : public IGameService {
public:
    void goNextLocation(const std::string& id) const override { locations.push_back(id); }
    void goBackLocation() const override {}
    void onLooseGame() const override {}
    int32_t getCurrentLevelNumber() const override { return 1; }
    // Mutable because goNextLocation() is const in the interface, yet has to append here.
    mutable std::vector<std::string> locations;
};

class OpenDoor : public puzzle_test::VariantRoom {
protected:
    // The service provider is shared by the whole process, so the service found there is kept and
    // put back by the destructor; otherwise later tests would go on calling this recorder.
    OpenDoor() : saved_(ServiceProvider::getInstance().getGameService()) {
        ServiceProvider::getInstance().setGameService(game);
    }
    ~OpenDoor() override { ServiceProvider::getInstance().setGameService(saved_); }

    void doorZone() { zone("zone_door", "door_zone", "apply_tool_and_open_door", kDoor, "windows/door"); }
    // Sets both step flags, named by dep_id in kDoor, and the zone's own flag. Call it before the
    // zone is built, so that the zone starts out solved.
    void solveDoor() {
        setFlag("door_unlocked");
        setFlag("door_planks");
        setFlag("door_zone");
    }

    std::shared_ptr<RecordingGameService> game = std::make_shared<RecordingGameService>();

private:
    std::shared_ptr<IGameService> saved_;
};

TEST_F(OpenDoor, StepsOpenTheDoorThenItLeadsOnThroughItsAnimationOnce) {
    find({"key", "hammer"});
    doorZone();
    EXPECT_FALSE(h.isShown("room.room_door_open"));
    ASSERT_TRUE(h.tap("room.zone_door"));
    ASSERT_TRUE(h.isShown("door.lock"));

    ASSERT_TRUE(dropTool("key", "door.lock"));
    h.advance(kStepSeconds);
    EXPECT_TRUE(h.isShown("door.lock_open"));
    EXPECT_FALSE(h.isShown("room.room_lock")) << "the room's lock goes with the close-up's";
    EXPECT_FALSE(flag("door_zone"));
    ASSERT_TRUE(dropTool("hammer", "door.planks"));
    h.advance(kStepSeconds);
    EXPECT_TRUE(flag("door_zone"));
    // The flag is set by the end of the step; the close-up gets this further half second to go
    // away.
    h.advance(0.5f);
    EXPECT_FALSE(windowOpen()) << "the solved close-up closes by itself";
    EXPECT_EQ(h.find("door"), nullptr);
    EXPECT_TRUE(h.isShown("room.room_door_open"));
    EXPECT_TRUE(game->locations.empty()) << "the door waits for a tap";

    ASSERT_TRUE(h.tap("room.zone_door"));
    EXPECT_TRUE(windowOpen()) << "while the door swings no zone opens";
    h.tap("room.zone_catch");
    EXPECT_EQ(h.find("catch"), nullptr);
    EXPECT_TRUE(game->locations.empty());
    h.advance(kDoorSeconds);
    EXPECT_EQ(game->locations, std::vector<std::string>{"beyond"});
    EXPECT_FALSE(windowOpen());
    // The animation's path doubles as the key of the flag that records it as played.
    EXPECT_TRUE(flag("anim/door_open"));

    revisit();
    EXPECT_TRUE(h.isShown("room.room_door_open"));
    ASSERT_TRUE(h.tap("room.zone_door"));
    // No time passes between the tap and this check, so the second entry must have been added
    // during the tap itself.
    EXPECT_EQ(game->locations.size(), 2u) << "played once: the second time leads on at once";
    EXPECT_EQ(h.find("door_anim"), nullptr);
}

TEST_F(OpenDoor, WrongToolIsRefusedAndTheLockStays) {
    find({"key", "hammer"});
    doorZone();
    ASSERT_TRUE(h.tap("room.zone_door"));
    // Steps go by their number, not by their place in the XML: the hammer is listed first in kDoor
    // but has number 2, so it is refused while the key's step 1 is pending. A true result from
    // dropTool() says only that the drop was made, not that the tool was accepted.
    ASSERT_TRUE(dropTool("hammer", "door.planks"));
    EXPECT_EQ(message(), kRefusal);
    EXPECT_NE(pictureOf("hammer"), nullptr);
    EXPECT_FALSE(flag("door_planks"));
    h.advance(kStepSeconds);
    EXPECT_TRUE(h.isShown("door.lock"));
    EXPECT_TRUE(h.isShown("door.planks"));
    EXPECT_TRUE(windowOpen());
}

TEST_F(OpenDoor, ComingBackMidPuzzleShowsTheDoneStepAndWaitsForTheNext) {
    find({"key", "hammer"});
    doorZone();
    ASSERT_TRUE(h.tap("room.zone_door"));
    ASSERT_TRUE(dropTool("key", "door.lock"));
    h.advance(kStepSeconds);
    revisit();
    EXPECT_FALSE(h.isShown("room.room_lock")) << "the room keeps the done step's look";
    EXPECT_FALSE(h.isShown("room.room_door_open"));
    ASSERT_TRUE(h.tap("room.zone_door"));
    EXPECT_TRUE(h.isShown("door.lock_open"));
    EXPECT_TRUE(h.isShown("door.planks"));
    ASSERT_TRUE(dropTool("hammer", "door.planks"));
    h.advance(kStepSeconds + 0.5f);
    EXPECT_TRUE(flag("door_zone"));
    EXPECT_FALSE(windowOpen());
}

// The step flags are set but the zone's own flag is not, and no tool is held, so only the opening
// of the close-up can solve the zone here.
TEST_F(OpenDoor, EveryStepDoneBeforeOpeningSolvesAndClosesAtOnce) {
    setFlag("door_unlocked");
    setFlag("door_planks");
    doorZone();
    ASSERT_TRUE(h.tap("room.zone_door"));
    h.advance(0.5f);
    EXPECT_TRUE(flag("door_zone"));
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(h.isShown("room.room_door_open"));
    ASSERT_TRUE(h.tap("room.zone_catch")) << "the room answers again";
}

// The door animation holds the open-window flag; if it is torn down before its end (the room left under
// it), the flag must not stay set, or no zone would ever open again.
TEST_F(OpenDoor, DoorAnimationTornDownBeforeItsEndFreesTheZones) {
    // Solved before the zone is built, so the tap below starts the door animation instead of
    // opening the close-up.
    solveDoor();
    doorZone();
    zone("zone_catch", "catch_zone", "catch_tool", R"(<data_main_strategy tool_id="gem" node_name="btn_falling"/>)",
         "windows/catch");
    ASSERT_TRUE(h.tap("room.zone_door"));
    ASSERT_TRUE(windowOpen());
    engine::Node* animation = h.find("door_anim");
    ASSERT_NE(animation, nullptr);
    animation->removeFromParent();
    h.step();
    EXPECT_FALSE(windowOpen());
    ASSERT_TRUE(h.tap("room.zone_catch"));
    EXPECT_TRUE(h.isShown("catch.btn_falling"));
    EXPECT_TRUE(game->locations.empty());
    EXPECT_FALSE(flag("anim/door_open")) << "not played to its end: it plays again next time";
}

// There is no animation_path to play, so the location is checked right after the tap, without
// moving the clock.
TEST_F(OpenDoor, DoorWithoutAnimationLeadsOnAtOnce) {
    solveDoor();
    zone("zone_door", "door_zone", "apply_tool_and_open_door",
         R"(<data_main_strategy door_in_location_id="beyond" node_name=""/>)", "windows/door");
    ASSERT_TRUE(h.tap("room.zone_door"));
    EXPECT_EQ(game->locations, std::vector<std::string>{"beyond"});
    EXPECT_FALSE(windowOpen());
}

}  // namespace
