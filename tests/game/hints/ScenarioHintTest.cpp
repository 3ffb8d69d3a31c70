// The scenario hint on the demo: where it points in another room, in the action's room and inside a
// close-up, the union actions, the hint commands of puzzles, and what it must never do.
#include "game/hints/DemoHintSupport.h"

#include "engine/audio/RecordingAudio.h"
#include "hints/HintOnRoomCommand.h"
#include "hints/RegistryHintCommand.h"
#include "hints/ServiceScenarioHintImpl.h"
#include "hints/executors/FieldInitializerGetTool.h"

using hint_test::DemoHint;
using namespace hint_test;

namespace {
// The hall's first three actions done as a player does them: the candelabra lit, the candle taken.
constexpr const char* kHallDone[] = {"was_found_toolkey_prefix_toolmatches", "was_found_toolkey_prefix_toolcandle",
                                     "hall_candles", "was_used_toolkey_prefix_toolmatches"};

std::string flagsAction(int number) {
    return std::to_string(ServiceProvider::getInstance().getServiceScenarioHint()->getCurrentHintAction().number) +
           " (wanted " + std::to_string(number) + ")";
}
}  // namespace

TEST_F(DemoHint, InAnotherRoomItPointsAtTheNextExitOfTheRouteAndCostsNothing) {
    startInTheHall();
    for (const char* key : kHallDone) setFlag(key);
    // Action 4 is the library's search: the way is its door.
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_door_library"));
    EXPECT_EQ(rest(), 0) << "a route hint leaves the cooldown as it was";

    setFlag("firstho_mode");  // action 5 waits in the kitchen
    h.advance(2.0f);
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_arch_kitchen")) << flagsAction(5);

    // From the library the only way is back: the meteor flies to the back button.
    goThrough("hall_door_library", "first", kDoorAndRoomChange);
    if (h.isShown("award_window.btn_ok")) {
        ASSERT_TRUE(h.tap("award_window.btn_ok"));
    }
    h.advance(0.5f);
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kMeteorName, "back"));
    EXPECT_EQ(rest(), 0);
}

TEST_F(DemoHint, TwoExitsToTheNextRoomTheOneListedLastIsPointedAt) {
    replaceContent({{"data/xmls/map/map.xml",
                     demoFileWith("data/xmls/map/map.xml", R"(<path to_room_id="second" node_name="hall_arch_kitchen"/>)",
                                  R"(<path to_room_id="second" node_name="hall_arch_kitchen"/>
          <path to_room_id="second" node_name="hall_clock"/>)")}});
    startInTheHall();
    for (const char* key : kHallDone) setFlag(key);
    setFlag("firstho_mode");
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_clock"));
}

TEST_F(DemoHint, InTheActionsRoomTheThingToTapGlowsAndTheCooldownStarts) {
    startInTheHall();
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_matches"));
    EXPECT_GT(rest(), 117) << "the full cooldown, a tick or two since";
    h.advance(HintPointer::kRestSeconds);
    EXPECT_FALSE(anyPointer()) << "the pointer goes after 1.5 s at its target";

    // After the first action is done the hint moves on to the second.
    ASSERT_TRUE(h.tap("hall_matches"));
    endCooldown();
    h.advance(1.0f);
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_candles"));
}

TEST_F(DemoHint, InsideACloseUpTheWindowAnswers) {
    startInTheHall();
    // Not the action's window (the matches wait in the room): a flower settles on the window's close button.
    ASSERT_TRUE(h.tap("hall_clock"));
    pressHint();
    h.advance(3.0f);
    EXPECT_TRUE(pointsAt(HintPointer::kFlowerName, "zoom_clock.close")) << "and stays there";
    EXPECT_EQ(rest(), 0);
    ASSERT_TRUE(h.tap("close"));

    // The action's window and an APPLY action: the hint hands the matches to the candelabra itself.
    ASSERT_TRUE(h.tap("hall_matches"));
    ASSERT_NE(toolInBar("matches"), nullptr);
    ASSERT_TRUE(h.tap("hall_candles"));
    pressHint();
    EXPECT_TRUE(flag("hall_candles"));
    EXPECT_TRUE(flag("was_used_toolkey_prefix_toolmatches"));
    EXPECT_EQ(toolInBar("matches"), nullptr);
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/match.mp3"), 1u);
    EXPECT_GT(rest(), 115);
    h.advance(kToolStep);

    // The next action takes the candle from this window: a sun flies to it.
    endCooldown();
    h.advance(1.0f);
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kSunName, "btn_candle"));
    EXPECT_GT(rest(), 115);

    // With every action done, a window's hint shows nothing.
    for (const auto& level : DataGame::Instance().getScenarioData())
        for (const DescriptorAction& action : level->actions) setFlag(action.idForCheckActualHint);
    endCooldown();
    h.advance(3.0f);
    pressHint();
    EXPECT_EQ(pointer(HintPointer::kSunName), nullptr);
    EXPECT_EQ(pointer(HintPointer::kFlowerName), nullptr);
    EXPECT_EQ(rest(), 0);
}

// The fault this guards against: the tool slot stores its step as done before it asks the tool service to use
// the tool, so a hint that handed over a tool the player does not hold would solve the step for free.
TEST_F(DemoHint, TheHintNeverAppliesAToolThePlayerDoesNotHold) {
    startInTheHall();
    setFlag("was_found_toolkey_prefix_toolmatches");
    setFlag("was_used_toolkey_prefix_toolmatches");  // found and used up elsewhere: not in the inventory
    ASSERT_TRUE(h.tap("hall_candles"));
    ASSERT_EQ(ServiceProvider::getInstance().getServiceScenarioHint()->getCurrentHintAction().type, TypeAction::APPLY);
    pressHint();
    h.advance(kToolStep);
    EXPECT_FALSE(flag("hall_candles"));
    EXPECT_TRUE(h.isShown("cl_dark")) << "the candelabra stays dark";
    EXPECT_EQ(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/match.mp3"), 0u);
    EXPECT_EQ(rest(), 0) << "a hint that did nothing costs no cooldown";
}

namespace {
class RecordingExecutor : public IExecutorHint {
public:
    void executeHint(engine::Node* windowRoot) override { roots.push_back(windowRoot); }
    std::vector<engine::Node*> roots;
};
}  // namespace

TEST_F(DemoHint, AnExecutorAPuzzleInstalledAnswersUntilItIsReplacedByAnEmptyOne) {
    startInTheHall();
    auto mine = std::make_shared<RecordingExecutor>();
    ZoomZoneState::Instance().setHintExecutor("hall_clock", mine);
    ASSERT_TRUE(h.tap("hall_clock"));
    pressHint();
    ASSERT_EQ(mine->roots.size(), 1u);
    EXPECT_EQ(mine->roots.front(), h.find("zoom_clock"));
    EXPECT_EQ(pointer(HintPointer::kFlowerName), nullptr);

    ZoomZoneState::Instance().setHintExecutor("hall_clock", nullptr);
    pressHint();
    EXPECT_EQ(mine->roots.size(), 1u);
    EXPECT_TRUE(pointsAt(HintPointer::kFlowerName, "zoom_clock.close")) << "the default executor is back";
}

TEST_F(DemoHint, AUnionActionOpensItsWindowThenPointsAtWhatItMakes) {
    replaceContent(
        {{"data/xmls/tools.xml",
          demoFileWith("data/xmls/tools.xml", R"(<tool id="matches" image="tools/matches.png" open_zoom_zone_on_click=""/>)",
                       R"(<tool id="matches" image="tools/matches.png" open_zoom_zone_on_click="hall_clock"/>)")},
         {"data/xmls/scenario/scenario.xml", R"(<scenario><level num="1"><actions>
            <action number="1" type="UNION" room_id="zero" node_name_for_open_zoom_zone="" id_modal_zoom_zone="hall_clock"
                    id_for_check_actualhint="never" node_name="">
              <strategy tool_id_for_open_zoom_zone="matches" zoom_zone_id="hall_clock" tool_id="candle" tool_node_name="picture"/>
            </action></actions></level></scenario>)"}});
    startInTheHall();
    pressHint();
    EXPECT_FALSE(CacheWindow::Instance().isOpen()) << "without the matches in hand nothing opens";

    ASSERT_TRUE(h.tap("hall_matches"));
    ASSERT_TRUE(h.tap("hall_candles"));  // another window first: the hint points out of it
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kFlowerName, "zoom_candles.close"));
    ASSERT_TRUE(h.tap("close"));
    h.advance(1.0f);

    pressHint();
    ASSERT_TRUE(ZoomZoneState::Instance().isOpen());
    EXPECT_EQ(ZoomZoneState::Instance().getZoomZoneId(), "hall_clock");
    EXPECT_EQ(rest(), 0) << "opening the window costs nothing";
    h.advance(1.0f);
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kSunName, "zoom_clock.picture"));
    EXPECT_GT(rest(), 115);
}

namespace {
class RoomCommand : public HintOnRoomCommand {
public:
    int inRoom = 0;

protected:
    void executeWhenRoomIdAsNeed(engine::Node*, engine::Node*, const DescriptorAction&) override { ++inRoom; }
};
}  // namespace

TEST_F(DemoHint, ARegisteredCommandAnswersForItsZoneWhileItLives) {
    startInTheHall();
    for (const char* key : kHallDone) setFlag(key);
    setFlag("firstho_mode");
    setFlag("was_found_toolkey_prefix_tooloil_can");  // action 6: the study's safe
    auto command = std::make_shared<RoomCommand>();
    RegistryHintCommand::Instance().registerCommand("study_safe", command);

    // Elsewhere the command points the way: the stairs.
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "hall_stairs"));
    EXPECT_EQ(command->inRoom, 0);
    goThrough("hall_stairs", "third", kRoomChange);
    pressHint();
    EXPECT_EQ(command->inRoom, 1);
    EXPECT_EQ(pointer(HintPointer::kGalaxyName), nullptr) << "in the room the command decides";

    command.reset();
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kGalaxyName, "study_safe")) << "a destroyed command is passed over";
}

TEST_F(DemoHint, ARegisteredCommandElsewhereGivesTheBackButtonALastingGlow) {
    startInTheHall();
    for (const char* key : kHallDone) setFlag(key);
    auto command = std::make_shared<RoomCommand>();
    RegistryHintCommand::Instance().registerCommand("", command);  // action 4 has no zone: the command answers
    goThrough("hall_arch_kitchen", "second", kRoomChange);
    ASSERT_FALSE(h.isShown("back.back"));
    pressHint();
    h.advance(5.0f);
    EXPECT_TRUE(h.isShown("back.back"));
    EXPECT_EQ(pointer(HintPointer::kMeteorName), nullptr);
}

TEST_F(DemoHint, AHintThatFindsNothingToShowCostsNoCooldown) {
    replaceContent({{"data/xmls/scenario/scenario.xml",
                     demoFileWith("data/xmls/scenario/scenario.xml", R"(node_name_for_open_zoom_zone="hall_matches")",
                                  R"(node_name_for_open_zoom_zone="hall_box_of_matches")")}});
    startInTheHall();
    pressHint();
    EXPECT_FALSE(anyPointer());
    EXPECT_EQ(rest(), 0);
    EXPECT_EQ(h.textOf("interface_1.txt"), t("Hint"));
}

// The executor finds the thing to take by a dotted path in the window; the pointer must meet it where it is
// drawn, not at its position read in the window root's space.
TEST_F(DemoHint, TheSunMeetsANestedNodeWhereItIsDrawn) {
    startInTheHall();
    ASSERT_TRUE(h.tap("hall_clock"));
    engine::Node* window = h.find("zoom_clock");
    ASSERT_NE(window, nullptr);
    auto holder = std::make_shared<engine::Node>();
    holder->setName("holder");
    holder->setPosition(300.f, 200.f);
    auto key = std::make_shared<engine::Node>();
    key->setName("key");
    key->setPosition(40.f, 30.f);
    holder->addChild(key);
    window->addChild(holder);
    DescriptorAction take(9, TypeAction::OTHER, "zero", "", "hall_clock", "never", "holder.key", nullptr);
    ZoomZoneState::Instance().setHintExecutor(
        "hall_clock", std::make_shared<FieldInitializerGetTool>("hall_clock", TypeStrategy::COMMON, take));
    pressHint();
    EXPECT_TRUE(pointsAt(HintPointer::kSunName, "holder.key"));
}
