// Attribute edge cases of the location file, on one-room packs held in memory.
#include <gtest/gtest.h>

#include <optional>

#include "MemoryPack.h"
#include "data/XmlContentFile.h"
#include "location/ZoomZone.h"
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"

namespace {

// Room "a" with an optional attribute on <room> and on <ho_items>.
DataGame roomWith(const std::string& roomAttributes, const std::string& hoAttributes,
                  const std::string& body = "") {
    return readPackWith("loc/a.xml", "<room path=\"rooms/a\" fon_music=\"\"" + roomAttributes +
                                         ">\n  <ho_items" + hoAttributes + "/>\n" + body + "</room>\n");
}

// Separates an absent attribute from an empty one: nullopt gives no text at all, while "" gives
// name="". The leading space lets several results be joined. The value is not escaped, so it must
// not contain a quote.
std::string attribute(const char* name, const std::optional<std::string>& value) {
    return value ? std::string(" ") + name + "=\"" + *value + "\"" : std::string();
}

}  // namespace

TEST(LocationFile, IsCycleAndNeedResetHistoryAreTrueOnlyForTheIntegerOne) {
    // The value is read as a leading integer: spaces before it, zeros in front and text after it
    // do not matter, so " 1", "01" and "1x" count as 1. The word "true" holds no number and gives
    // false.
    struct Case {
        std::optional<std::string> value;
        bool expected;
    } cases[] = {
        {"1", true},     {"01", true}, {" 1", true},  {"1x", true},          {"2", false},
        {"true", false}, {"", false},  {"-1", false}, {std::nullopt, false},
    };
    for (const Case& c : cases) {
        DataGame data =
            roomWith(attribute("is_cycle", c.value) + attribute("need_reset_history", c.value), "");
        // The record lives inside data, which is why both are created anew in the same round of
        // the loop.
        const LocationData& room = data.getLocationDataByID("a");
        EXPECT_TRUE(data.contentErrors().empty());
        EXPECT_EQ(room.isCycle, c.expected) << "is_cycle=\"" << c.value.value_or("(absent)") << '"';
        EXPECT_EQ(room.needResetHistory, c.expected)
            << "need_reset_history=\"" << c.value.value_or("(absent)") << '"';
    }
}

TEST(LocationFile, AvailableCountDefaultsTo10000WhenAbsentOrNotANumber) {
    // The default stands in when no integer can be read, and also for 99999999999, which does not
    // fit a 32-bit int and is not clamped. A readable number is kept as it is, even 0 or -4, and
    // "3 word" gives 3.
    struct Case {
        std::optional<std::string> value;
        int expected;
    } cases[] = {
        {std::nullopt, 10000},  {"abc", 10000}, {"", 10000}, {"0", 0}, {"3 word", 3}, {"-4", -4},
        {"99999999999", 10000},
    };
    for (const Case& c : cases) {
        DataGame data = roomWith("", attribute("available_count", c.value));
        EXPECT_EQ(data.getLocationDataByID("a").availableCount, c.expected)
            << "available_count=\"" << c.value.value_or("(absent)") << '"';
    }
}

TEST(LocationFile, ElementsAndAttributesNotNamedAreIgnored) {
    // The first <ho_items> carries tool_id and no objects; the second carries an object beside an
    // unknown element. Skipping what is unknown must therefore not cut short the search for later
    // objects.
    DataGame data =
        roomWith(" colour=\"red\"", " tool_id=\"t\"",
                 "  <ho_items><item node_name=\"late\" path_to_silhuette=\"s\"/><other/></ho_items>\n"
                 "  <decor/>\n");
    EXPECT_TRUE(data.contentErrors().empty());
    const LocationData& room = data.getLocationDataByID("a");
    ASSERT_EQ(room.hiddenObjects.size(), 1u);
    EXPECT_EQ(room.hiddenObjects[0].name, "late");
    EXPECT_EQ(room.hoToolId, "t");
}

// Records what the registry hands to a factory.
class RecordingFactory : public IFactoryStrategyZoomZone {
public:
    struct Call {
        std::string element;  // name of the parameter element; "(null)" for none
        std::string zoneId;
    };
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override {
        // Copies the name by its size, so the record neither relies on a terminator after the name
        // nor points back into the parsed document.
        calls.push_back({node ? std::string(node->name(), node->name_size()) : "(null)", zoneId});
        return PoolStrategyZoomZone::Instance().getNullStrategy();
    }
    // Mutable because createStrategy is const in the interface, yet has to note its calls.
    mutable std::vector<Call> calls;
};

TEST(LocationFile, ZoneParameterElementsGoToTheirStrategiesAndAbsentOnesAsNull) {
    auto factory = std::make_shared<RecordingFactory>();
    // Must come before the pack is read, since strategies are created during reading. The name is
    // registered in lower case, and zone "one" asks for it in mixed case to show that both meet.
    PoolStrategyZoomZone::Instance().setFactoryForTest("recording_for_test", factory);
    DataGame data =
        roomWith("", "",
                 "  <scenario><zoom_zones>\n"
                 "    <item node_name=\"z1\" path=\"p\" id=\"one\" strategy=\"Recording_For_Test\""
                 " strategyWhenPassed=\"recording_for_test\">\n"
                 "      <data_passed_strategy/>\n"
                 "    </item>\n"
                 "    <item node_name=\"z2\" path=\"p\" id=\"two\" strategy=\"recording_for_test\""
                 " strategyWhenPassed=\"recording_for_test\">\n"
                 "      <data_main_strategy/>\n"
                 "    </item>\n"
                 "  </zoom_zones></scenario>\n");
    // Resets the entry before the first ASSERT, which could leave the test early and let the
    // factory reach later tests.
    PoolStrategyZoomZone::Instance().setFactoryForTest("recording_for_test", nullptr);
    EXPECT_TRUE(data.contentErrors().empty());
    ASSERT_EQ(factory->calls.size(), 4u);
    // Two zones with two strategies each make four calls, the main strategy before the passed one.
    // Zone "one" has parameters just for the passed strategy and zone "two" just for the main one,
    // so an element handed to the wrong strategy would show here.
    const std::pair<const char*, const char*> expected[] = {
        {"(null)", "one"}, {"data_passed_strategy", "one"}, {"data_main_strategy", "two"}, {"(null)", "two"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(factory->calls[i].element, expected[i].first) << "call " << i;
        EXPECT_EQ(factory->calls[i].zoneId, expected[i].second) << "call " << i;
    }
    EXPECT_EQ(data.getLocationDataByID("a").items.size(), 2u);
}

// Asks for an attribute of its parameter element, absent or not.
class NeedsParametersFactory : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& /*zoneId*/) const override {
        std::string value;
        // The node may be null, when the zone has no parameter element. The helper accepts that
        // and reports a missing element instead of a missing attribute, so a factory needs no
        // check of its own.
        requireContentAttribute(node, "needed", value);
        return PoolStrategyZoomZone::Instance().getNullStrategy();
    }
};

TEST(LocationFile, FactoryErrorsAreErrorsOfTheLocationFileAtTheZonesLine) {
    PoolStrategyZoomZone::Instance().setFactoryForTest("needs_parameters_for_test",
                                                       std::make_shared<NeedsParametersFactory>());
    // Left without its closing bracket, so that the first pack can end the tag with "/>" and the
    // second can give it a body.
    const std::string zone =
        "    <item node_name=\"z\" path=\"p\" id=\"z\" strategy=\"needs_parameters_for_test\""
        " strategyWhenPassed=\"\"";
    DataGame absent =
        roomWith("", "", "  <scenario><zoom_zones>\n" + zone + "/>\n  </zoom_zones></scenario>\n");
    DataGame incomplete = roomWith("", "",
                                   "  <scenario><zoom_zones>\n" + zone +
                                       ">\n<data_main_strategy/>\n</item>\n  </zoom_zones></scenario>\n");
    // Both packs are read by now, and the errors are kept in them, so the registry can be reset
    // before any check can end the test.
    PoolStrategyZoomZone::Instance().setFactoryForTest("needs_parameters_for_test", nullptr);

    ASSERT_EQ(absent.contentErrors().size(), 1u);
    EXPECT_EQ(absent.contentErrors()[0].toString(),
              "loc/a.xml:4: missing the parameter element that carries the attribute \"needed\"");
    EXPECT_TRUE(absent.getLocationDataByID("a").items.empty());  // reading stopped at the zone
    ASSERT_EQ(incomplete.contentErrors().size(), 1u);
    EXPECT_EQ(incomplete.contentErrors()[0].toString(),
              "loc/a.xml:5: <data_main_strategy> is missing the attribute \"needed\"");
}
