// DataGame read from the small content pack tests/fixtures/data_basic through a folder source.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataGame.h"
#include "data/UnionStrategyExecutionHint.h"
#include "engine/app/ProcessState.h"
#include "location/PreparatorFoundItem.h"
#include "location/ZoomZone.h"
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"

namespace {

// Read once per test: it holds strategies from the registry of the game it was read in.
struct BasicPack {
    // Reading happens in this initializer, so creating a BasicPack loads the whole fixture.
    DataGame data{ContentSource::fromFolder(DREAD_FIXTURES_DIR "/data_basic")};
};
// Hands the pack out as const, so a test cannot change it between two calls. Records taken by
// reference from it belong to the held pack and must not outlive it.
const DataGame& basicPack() {
    return engine::ProcessState::get<BasicPack>([] { return new BasicPack(); }).data;
}

// Keeps the order of the rooms, so comparing the result checks the sorting as well as the ids.
std::vector<std::string> idsOf(const std::vector<LocationData>& rooms) {
    std::vector<std::string> ids;
    for (const LocationData& room : rooms) ids.push_back(room.id);
    return ids;
}

}  // namespace

TEST(DataGame, ReadsTheBasicPackWithoutErrors) {
    // Adds one failure per error instead of stopping at the first, so a damaged fixture shows its
    // whole list in one run.
    for (const engine::ContentError& error : basicPack().contentErrors()) ADD_FAILURE() << error.toString();
}

TEST(DataGame, KeepsOneRecordPerRoomIdInByteOrderWithTheLastPathOfARepeatedId) {
    const DataGame& data = basicPack();
    // Ids compare as text, not as numbers: "1" sorts before "2", so "10" comes ahead of "2", and
    // letters follow digits.
    EXPECT_EQ(idsOf(data.getAllLocationData()), (std::vector<std::string>{"10", "2", "zero"}));
    EXPECT_EQ(data.getLocationDataByID("2").path, "locations/two/two");  // old_two.xml is never read
}

TEST(DataGame, UnknownRoomIdGivesTheRoomWithTheSmallestId) {
    EXPECT_EQ(basicPack().getLocationDataByID("zero").id, "zero");
    // Ids are matched with their case, so "Zero" is unknown and the lookup falls back to "10", the
    // first in byte order. A caller that must know whether a room exists has to compare the id of
    // the result with the one it asked for.
    EXPECT_EQ(basicPack().getLocationDataByID("Zero").id, "10");
    EXPECT_EQ(basicPack().getLocationDataByID("").id, "10");
}

TEST(DataGame, ReadsEveryFieldOfALocationFile) {
    const LocationData& zero = basicPack().getLocationDataByID("zero");
    EXPECT_EQ(zero.path, "locations/zero/zero");
    EXPECT_EQ(zero.fonMusic, "sound/zero.mp3");
    EXPECT_EQ(zero.animationFon, "locations/zero/zero_fon");
    EXPECT_TRUE(zero.isCycle);           // " 1"
    EXPECT_TRUE(zero.needResetHistory);  // "01"
    EXPECT_EQ(zero.hoToolId, "key");     // from the first ho_items only
    EXPECT_EQ(zero.hoImage, "images/key.png");
    EXPECT_EQ(zero.availableCount, 3);  // "3 word"
    EXPECT_EQ(zero.visibleAfterHoItems, (std::vector<std::string>{"door", "shelf.box"}));

    // Both ho_items contribute their objects, in document order.
    ASSERT_EQ(zero.hiddenObjects.size(), 3u);
    const char* names[] = {"cup", "pen", "fork"};
    for (size_t i = 0; i < 3; ++i) {
        // An object has one name in the file, its node_name, and both fields are filled from it.
        EXPECT_EQ(zero.hiddenObjects[i].name, names[i]);
        EXPECT_EQ(zero.hiddenObjects[i].nodeName, names[i]);
        EXPECT_EQ(zero.hiddenObjects[i].pathToSilhuette, std::string("ho/") + names[i] + ".png");
    }
}

// The order matters to callers that take items by index: found items hold the first places,
// whatever the number of zones behind them.
TEST(DataGame, ListsFoundItemsFirstThenZoomZonesEachInDocumentOrder) {
    const std::vector<LocationItem>& items = basicPack().getLocationDataByID("zero").items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].getNodeName(), "found_key");
    EXPECT_EQ(items[1].getNodeName(), "found_rope");
    EXPECT_EQ(items[2].getNodeName(), "zone_desk");
    EXPECT_EQ(items[3].getNodeName(), "zone_safe");
    // The concrete class behind an item shows only through the cast. The type number checked below
    // is 1 for found items and zones alike, so it cannot tell them apart.
    auto found = std::dynamic_pointer_cast<PreparatorFoundItem>(items[1].getPreparer());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getToolId(), "rope");
    for (const LocationItem& item : items) EXPECT_EQ(item.getTypePreparator(), 1);

    auto desk = std::dynamic_pointer_cast<ZoomZone>(items[2].getPreparer());
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->getId(), "desk");
    EXPECT_EQ(desk->getPath(), "zones/desk");
    // Reading prepares both strategies of a zone but chooses neither: it starts inactive and
    // without a current strategy.
    EXPECT_FALSE(desk->isActive());
    EXPECT_FALSE(desk->getCurrentStrategy());
    // "Simple_Open" is registered (case does not matter): its strategy carries the conditions it read.
    auto blocker =
        std::dynamic_pointer_cast<BlockerByAnotherZoomZoneDecoratorStrategyZoomZone>(desk->getMainStrategy());
    ASSERT_TRUE(blocker);
    // Conditions keep the order of the file. The second one shows that a condition may have an
    // empty hint message, although its zone id is required.
    ASSERT_EQ(blocker->getConditions().size(), 2u);
    EXPECT_EQ(blocker->getConditions()[0].zoomZoneId, "safe");
    EXPECT_EQ(blocker->getConditions()[0].hintMessage, "LOCKED_HINT");
    EXPECT_EQ(blocker->getConditions()[1].zoomZoneId, "drawer");
    EXPECT_EQ(blocker->getConditions()[1].hintMessage, "");
    // The strategy for a passed zone is an object of its own with its own conditions. The two read
    // for the main strategy must not turn up here, so the list is empty.
    auto passed = std::dynamic_pointer_cast<BlockerByAnotherZoomZoneDecoratorStrategyZoomZone>(
        desk->getPassedStrategy());
    ASSERT_TRUE(passed);
    EXPECT_TRUE(passed->getConditions().empty());

    auto safe = std::dynamic_pointer_cast<ZoomZone>(items[3].getPreparer());
    ASSERT_TRUE(safe);
    // An unregistered strategy name is no content error. The zone gets the pool's shared null
    // strategy, and the comparison is by pointer, so an equivalent copy would fail.
    EXPECT_EQ(safe->getMainStrategy(), PoolStrategyZoomZone::Instance().getNullStrategy());  // "no_such_type"
}

TEST(DataGame, EmptyHoItemsAndNoScenarioGiveDefaults) {
    const LocationData& ten = basicPack().getLocationDataByID("10");
    EXPECT_TRUE(ten.hiddenObjects.empty());
    EXPECT_TRUE(ten.visibleAfterHoItems.empty());
    EXPECT_EQ(ten.hoToolId, "");
    // This is the default for a missing count. Room "2" below has 0, which is kept as a value and
    // not replaced by the default.
    EXPECT_EQ(ten.availableCount, 10000);
    EXPECT_TRUE(ten.items.empty());
    EXPECT_EQ(ten.animationFon, "");
    EXPECT_FALSE(ten.isCycle);
    EXPECT_FALSE(ten.needResetHistory);

    const LocationData& two = basicPack().getLocationDataByID("2");
    EXPECT_FALSE(two.isCycle);           // "2"
    EXPECT_FALSE(two.needResetHistory);  // "true"
    EXPECT_EQ(two.availableCount, 0);
    // The order rule for items does not depend on found items being there: with none, the first
    // zone moves up to index 0.
    ASSERT_EQ(two.items.size(), 1u);  // a scenario without founditems lists its zones only
    EXPECT_EQ(two.items[0].getNodeName(), "zone_door");
}

TEST(DataGame, ToolsKeepFileOrderAndAreFoundByExactIdFirstEntryFirst) {
    const DataGame& data = basicPack();
    std::vector<std::string> ids;
    for (const auto& tool : data.getAllTools()) ids.push_back(tool->getID());
    // The repeated "rope" stays in the list. Unlike rooms, where one record per id remains and the
    // last path counts, tools keep their duplicates and the lookup settles which one is used.
    EXPECT_EQ(ids, (std::vector<std::string>{"rope", "key", "Box", "rope"}));
    ASSERT_TRUE(data.getToolByID("rope"));
    EXPECT_EQ(data.getToolByID("rope")->getImage(), "tools/rope.png");
    // Compares pointers, which proves that the lookup gives the first "rope" at index 0 and not
    // the one at index 3, and that it hands out the listed object itself.
    EXPECT_EQ(data.getToolByID("rope"), data.getAllTools()[0]);
    ASSERT_TRUE(data.getToolByID("Box"));
    EXPECT_EQ(data.getToolByID("Box")->getIdZoomZoneForOpenOnClick(), "box_zone");
    // A failed lookup gives a null pointer, not a fallback as for rooms, so callers must check the
    // result. Case counts: "Box" exists and "box" does not.
    EXPECT_FALSE(data.getToolByID("box"));
    EXPECT_FALSE(data.getToolByID(""));
}

TEST(DataGame, AnimationEntriesByExactSecondTheLaterOfASecondWinning) {
    const DataGame& data = basicPack();
    std::shared_ptr<AnimationData> intro = data.getAnimationDataByNumber(0);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->getId(), "intro");
    EXPECT_EQ(intro->getSceneAfter(), "ANIMATION_SCENE");
    EXPECT_EQ(intro->getPath(), "cutscenes/intro");
    EXPECT_EQ(intro->getModalAfterPlay(), "none");
    EXPECT_EQ(intro->getBackgroundMusic(), "sound/intro.mp3");
    // Counts distinct seconds, here 0, 3 and 5. An entry that repeats a second replaces the
    // earlier one and adds nothing to the count.
    EXPECT_EQ(intro->getMapTextToTime().size(), 3u);

    // The arguments are the number of the animation and then the second within it.
    const AnimationItemScene& first = data.getTextAnimationByTime(0, 0);
    EXPECT_EQ(first.text, "INTRO_1");
    EXPECT_EQ(first.color, engine::Color4B(10, 20, 30, 255));
    const AnimationItemScene& third = data.getTextAnimationByTime(0, 3);
    EXPECT_EQ(third.text, "INTRO_3");
    EXPECT_EQ(third.effect, "");
    EXPECT_EQ(third.color, engine::Color4B(1, 2, 3, 128));
    // Low 8 bits of each component; no number gives 0, or 255 for alpha.
    const AnimationItemScene& fifth = data.getTextAnimationByTime(0, 5);
    // Red 300 wraps to 300 - 256 = 44; it is not clamped to 255.
    EXPECT_EQ(fifth.color, engine::Color4B(300 & 0xFF, 255, 0, 255));
    EXPECT_EQ(fifth.path, "frame.txt");
    EXPECT_EQ(fifth.effect, "sound/boom.mp3");

    // Three ways to miss: a second without an entry, an unknown animation, and a second asked of
    // the animation directly. Second 1 does not fall back to the entry of second 0, because the
    // match is exact. The addresses are gathered first and read afterwards, so the returned
    // references must stay valid across later lookups.
    for (const AnimationItemScene* none :
         {&data.getTextAnimationByTime(0, 1), &data.getTextAnimationByTime(7, 0),
          &intro->getAnimationItemSceneByTime(4)}) {
        // A miss gives an empty record in opaque white, so callers can use the reference without a
        // null check.
        EXPECT_EQ(none->text, "");
        EXPECT_EQ(none->effect, "");
        EXPECT_EQ(none->path, "");
        EXPECT_EQ(none->color, engine::Color4B(255, 255, 255, 255));
    }
    ASSERT_TRUE(data.getAnimationDataByNumber(1));
    // An animation may have no subtitles, but its <texts> element must be present, as the content
    // error tests show. An unknown number, in contrast, gives null.
    EXPECT_TRUE(data.getAnimationDataByNumber(1)->getMapTextToTime().empty());
    EXPECT_FALSE(data.getAnimationDataByNumber(2));
}

TEST(DataGame, ReadsLevelMapsWithTheirRoomsAndExitsInFileOrder) {
    const DataGame& data = basicPack();
    std::shared_ptr<LevelMap> one = data.getMapByLevelNum(1);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->rooms.size(), 3u);
    EXPECT_EQ(one->rooms[1].roomId, "10");
    ASSERT_EQ(one->rooms[1].paths.size(), 2u);
    EXPECT_EQ(one->rooms[1].paths[0].toRoomId, "zero");
    EXPECT_EQ(one->rooms[1].paths[0].nodeName, "BACK_BTN");
    EXPECT_EQ(one->rooms[1].paths[1].toRoomId, "2");
    // A room without exits is valid and stays in the list, so indices still match the file. The
    // same holds for a level without rooms below, while a level number that is not in the file
    // gives null.
    EXPECT_TRUE(one->rooms[2].paths.empty());
    ASSERT_TRUE(data.getMapByLevelNum(2));
    EXPECT_TRUE(data.getMapByLevelNum(2)->rooms.empty());
    EXPECT_FALSE(data.getMapByLevelNum(3));
}

TEST(DataGame, ScenarioActionsAreSortedByNumberWithTypesAndUnionHints) {
    const auto& levels = basicPack().getScenarioData();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->levelNumber, 1);
    const std::vector<DescriptorAction>& actions = levels[0]->actions;
    ASSERT_EQ(actions.size(), 4u);
    // The numbers must run 1, 2, 3, 4 by index, so actions can be walked in order without sorting
    // them again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(actions[i].number, i + 1);

    EXPECT_EQ(actions[0].type, TypeAction::APPLY);
    EXPECT_EQ(actions[0].roomId, "zero");
    EXPECT_EQ(actions[0].nodeNameForOpenZoomZone, "zone_desk");
    EXPECT_EQ(actions[0].idModalZoomZone, "desk");
    EXPECT_EQ(actions[0].idForCheckActualHint, "desk");
    EXPECT_EQ(actions[0].nodeName, "lock");
    EXPECT_FALSE(actions[0].strategy);  // the strategy of an APPLY action is ignored

    // Type names are matched with their case, unlike strategy names of zones. A name that does not
    // match becomes OTHER and is no content error.
    EXPECT_EQ(actions[1].type, TypeAction::OTHER);  // "apply"
    EXPECT_FALSE(actions[1].strategy);

    EXPECT_EQ(actions[2].type, TypeAction::UNION);
    // The action holds its strategy through a base type, so the cast checks that a UNION action
    // received the union hint before its fields are read.
    auto unionHint = std::dynamic_pointer_cast<UnionStrategyExecutionHint>(actions[2].strategy);
    ASSERT_TRUE(unionHint);
    EXPECT_EQ(unionHint->getToolIdForOpenZoomZone(), "Box");
    EXPECT_EQ(unionHint->getZoomZoneId(), "box_zone");
    EXPECT_EQ(unionHint->getToolId(), "key");
    EXPECT_EQ(unionHint->getToolNodeName(), "key_node");
    EXPECT_EQ(unionHint->getDependencies(), (std::vector<std::string>{"rope", "Box"}));

    // Leaving dependencies out still gives a hint object, with an empty list, so users of the list
    // need no special case.
    auto noDependencies = std::dynamic_pointer_cast<UnionStrategyExecutionHint>(actions[3].strategy);
    ASSERT_TRUE(noDependencies);
    EXPECT_TRUE(noDependencies->getDependencies().empty());

    EXPECT_EQ(levels[1]->levelNumber, 2);
    EXPECT_TRUE(levels[1]->actions.empty());
}
