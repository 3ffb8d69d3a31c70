/*
 * Checks the search for routes between rooms, first on small levels built by hand and then through
 * ServiceMapImpl on the data of a fixture pack. levelOf turns a short list of rooms into a
 * LevelMap, and route runs PathCreator::createPath on it and keeps the room ids, so a route can be
 * compared with a plain list. A route leaves out the starting room and ends with the destination;
 * an empty one means there is no way.
 */
#include <gtest/gtest.h>

#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/testing/Harness.h"
#include "map/PathCreator.h"
#include "map/ServiceMapImpl.h"

namespace {

engine::testing::HarnessOptions basicPackOptions() {
    engine::testing::HarnessOptions options;
    options.contentDir = DREAD_FIXTURES_DIR "/data_basic";
    return options;
}

// Rooms and their exits: {"a", {"b", "c"}} is room a with exits to b and c, in that order.
LevelMap levelOf(std::initializer_list<std::pair<std::string, std::vector<std::string>>> rooms) {
    LevelMap level;
    level.levelNumber = 1;
    for (const auto& [id, exits] : rooms) {
        MapEntry entry{id, {}};
        // Each exit gets a node name made from its target, so the exit to c is named to_c.
        for (const std::string& to : exits) entry.paths.push_back({to, "to_" + to});
        level.rooms.push_back(entry);
    }
    return level;
}

std::vector<std::string> route(const std::string& from, const std::string& to, const LevelMap& level) {
    std::vector<std::string> ids;
    for (const MapEntry& entry : PathCreator::createPath(from, to, level)) ids.push_back(entry.roomId);
    return ids;
}

}  // namespace

// The way over e and f takes three steps and must lose to the two-step ones; swapping b and c in
// the exits of a must swap the winner.
TEST(PathCreator, FindsAShortestRouteTheFirstFoundWinningTies) {
    // a -> b -> d and a -> c -> d are equally short: b is listed first in a's exits.
    LevelMap level =
        levelOf({{"a", {"b", "c", "e"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}, {"e", {"f"}}, {"f", {"d"}}});
    using Ids = std::vector<std::string>;
    EXPECT_EQ(route("a", "d", level), (Ids{"b", "d"}));
    EXPECT_EQ(route("a", "b", level), (Ids{"b"}));  // a direct exit
    EXPECT_EQ(route("a", "f", level), (Ids{"e", "f"}));
    LevelMap swapped = levelOf({{"a", {"c", "b"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}});
    EXPECT_EQ(route("a", "d", swapped), (Ids{"c", "d"}));
}

TEST(PathCreator, RouteEntriesCarryTheRoomsExits) {
    LevelMap level = levelOf({{"a", {"b"}}, {"b", {"a", "c"}}, {"c", {}}});
    std::vector<MapEntry> path = PathCreator::createPath("a", "c", level);
    ASSERT_EQ(path.size(), 2u);
    // The first entry is b, the room after the start, and its second exit is the one that leads on
    // to c.
    ASSERT_EQ(path[0].paths.size(), 2u);
    EXPECT_EQ(path[0].paths[1].nodeName, "to_c");
}

TEST(PathCreator, GivesNoRouteWhenThereIsNone) {
    // Exits are one-way; x is named by an exit but not declared in the level.
    LevelMap level = levelOf({{"a", {"b", "x"}}, {"b", {}}, {"c", {"a"}}});
    EXPECT_TRUE(route("b", "a", level).empty());
    EXPECT_TRUE(route("a", "x", level).empty());
    EXPECT_TRUE(route("a", "c", level).empty());
    // Staying in the same room is an empty route, not a route of one entry.
    EXPECT_TRUE(route("a", "a", level).empty());
    EXPECT_TRUE(route("nowhere", "a", level).empty());
    EXPECT_TRUE(route("", "", level).empty());
    EXPECT_TRUE(route("a", "b", LevelMap{}).empty());
}

TEST(PathCreator, GetEntryByRoomIdCopiesTheFirstMatch) {
    // The id a is declared twice on purpose; the exit to b tells the first entry from the second.
    LevelMap level = levelOf({{"a", {"b"}}, {"a", {"c"}}});
    MapEntry first = PathCreator::getEntryByRoomID(level.rooms, "a");
    EXPECT_EQ(first.paths.at(0).toRoomId, "b");
    // Ids are compared with case, and a failed lookup returns an entry with an empty roomId.
    EXPECT_TRUE(PathCreator::getEntryByRoomID(level.rooms, "A").roomId.empty());
}

TEST(ServiceMapImpl, RoutesThroughTheLevelMapsOfTheGameData) {
    engine::testing::Harness harness(basicPackOptions());
    // Reloaded after the harness has set the content folder, so that the level maps come from the
    // fixture pack.
    DataGame::reloadInstance();
    ServiceMapImpl service;
    std::vector<MapEntry> path = service.createPath("zero", "2", 1);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0].roomId, "10");
    EXPECT_EQ(path[1].roomId, "2");
    EXPECT_TRUE(service.createPath("2", "zero", 1).empty());
    EXPECT_TRUE(service.createPath("zero", "2", 3).empty());  // no map for level 3

    EXPECT_EQ(service.getMapEntryByRoomID("10", 1).paths.size(), 2u);
    EXPECT_TRUE(service.getMapEntryByRoomID("nowhere", 1).roomId.empty());
    EXPECT_TRUE(service.getMapEntryByRoomID("10", 3).roomId.empty());
    // The service registered with the provider must answer from the same game data as the local
    // one.
    EXPECT_TRUE(ServiceProvider::getInstance().getServiceMap()->getMapEntryByRoomID("zero", 1).paths.size() ==
                1);
}
