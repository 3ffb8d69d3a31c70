/*
 * Checks how a type name becomes a zone's strategy and when that strategy may run. The pool turns
 * a name, in any letter case, into a strategy wrapped in a blocking decorator, or into one shared
 * do-nothing object when the name is unknown. The decorator's conditions are read from XML, and it
 * looks up their zone ids as flags in the save service before passing execute on. A recording
 * strategy stands in for the wrapped one to show what gets through. The pool and the save service
 * are shared by the whole process, so flags outlast a test unless they are cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/ServiceProvider.h"
#include "puzzles/BlockerByAnotherZoomZoneDecoratorStrategyZoomZone.h"
#include "puzzles/DecoratorBlockerByZoomZoneFactoryStrategyZoomZone.h"
#include "puzzles/simple_open/StrategySimpleOpen.h"
#include "puzzles/PoolStrategyZoomZone.h"

namespace {

// Records every operation that reaches it.
class RecordingStrategy : public IStrategyZoomZone {
public:
    // The two overloads record different words, so a decorator that forwards to the wrong one is
    // caught.
    void initZoomZone(engine::Node*) override { calls.push_back("init"); }
    void initZoomZone(engine::Node*, std::shared_ptr<IModal>) override { calls.push_back("init window"); }
    void execute(std::shared_ptr<IModal>) override { calls.push_back("execute"); }
    void addListenerState(std::shared_ptr<IListenerStateZoomZone>) override { calls.push_back("listener"); }
    // A fixed answer the decorator's test can recognise; being const, this method cannot add to
    // the list of calls.
    TypeStrategy getTypeStrategy() const override { return TypeStrategy::BOSS; }
    void addListenerStrategy(std::shared_ptr<IListenerStrategy>) override {
        calls.push_back("strategy listener");
    }
    void reset() override { calls.push_back("reset"); }
    // Kept in order of arrival, so tests can check the sequence as well as the number of calls.
    std::vector<std::string> calls;
};

// A parameter element parsed from text; the document lives as long as this object.
class Element {
public:
    // The parser works in place and writes into its input, so the literal is copied into a buffer
    // of its own. The extra 1 takes the terminating zero along, which the parser needs to find the
    // end.
    explicit Element(const char* xml) : buffer_(xml, xml + std::strlen(xml) + 1) {
        document_.parse<0>(buffer_.data());
    }
    // The pointer is valid only while this object lives.
    const rapidxml::xml_node<>* root() const { return document_.first_node(); }

private:
    // The parsed nodes point into this buffer, so it must not be resized after parsing. Declared
    // before the document, it is also destroyed after it.
    std::vector<char> buffer_;
    rapidxml::xml_document<> document_;
};

}  // namespace

TEST(PoolStrategyZoomZone, RegistersEveryTypeNameOfTheGame) {
    std::vector<std::string> expected = {
        "simple_open",
        "play_animation_and_forever_close",
        "next_location",
        "composit_on_one_window",
        "end_game_scene",
        "apply_tools_and_get_other_tool",
        "catch_tool",
        "apply_tool_and_open_door",
        "apply_tool_generatetext_move",
        "apply_tool_for_tool_and_get_other_tool",
        "apply_tools_and_un_block_strategy",
        "type_text_and_if_right_open_location",
        "type_text_and_if_right_un_block",
        "input_by_buttons",
        "generate_password_and_set_open",
        "interaction",
        "click_and_open_node",
        "dialog_and_get_tools",
        "apply_tool_on_location",
        "apply_tool_on_location_for_open_dialog",
        "boss",
        "find_pair_mini_game",
    };
    // The pool's list is expected in ascending order, so the names above can stay in any order and
    // are sorted here.
    std::sort(expected.begin(), expected.end());
    const PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    // Equality works both ways: a type that is registered but not listed fails just like one that
    // is listed but not registered. A new type must therefore be added here and to the list in
    // HasAFactoryForEveryTypeOfTheGame.
    EXPECT_EQ(pool.getTypeNames(), expected);
    // Every registered name comes wrapped in the blocking decorator.
    for (const std::string& name : expected) {
        // The cast gives null for any other class, so an unwrapped strategy fails. The last
        // argument is null for each name, so creating a strategy must work without it.
        EXPECT_TRUE(std::dynamic_pointer_cast<BlockerByAnotherZoomZoneDecoratorStrategyZoomZone>(
            pool.createStrategyByName(name, "zone", nullptr)))
            << name;
    }
}

TEST(PoolStrategyZoomZone, TypeNamesAreMatchedWithoutRegardToCase) {
    const PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    for (const char* name : {"SIMPLE_OPEN", "Simple_Open", "simple_OPEN"}) {
        EXPECT_TRUE(pool.hasTypeName(name)) << name;
        // Compares pointers: anything but the shared do-nothing object means the name was found.
        EXPECT_NE(pool.createStrategyByName(name, "z", nullptr), pool.getNullStrategy()) << name;
    }
    // Unknown names share the one do-nothing strategy, unwrapped.
    for (const char* name : {"simple open", "", "simple_opens"}) {
        // Apart from letter case the match is exact: a space in place of the underscore, an empty
        // name or one extra letter finds nothing.
        EXPECT_EQ(pool.createStrategyByName(name, "z", nullptr), pool.getNullStrategy()) << name;
    }
}

TEST(PoolStrategyZoomZone, HasAFactoryForEveryTypeOfTheGame) {
    std::vector<std::string> types = {"simple_open", "play_animation_and_forever_close", "next_location",
                                      "composit_on_one_window", "end_game_scene", "apply_tools_and_get_other_tool",
                                      "catch_tool", "apply_tool_and_open_door", "apply_tool_generatetext_move",
                                      "apply_tool_for_tool_and_get_other_tool", "apply_tools_and_un_block_strategy",
                                      "interaction", "click_and_open_node", "dialog_and_get_tools",
                                      "apply_tool_on_location", "apply_tool_on_location_for_open_dialog",
                                      "type_text_and_if_right_open_location", "type_text_and_if_right_un_block",
                                      "input_by_buttons", "generate_password_and_set_open", "boss",
                                      "find_pair_mini_game"};
    std::sort(types.begin(), types.end());
    EXPECT_EQ(PoolStrategyZoomZone::Instance().getTypeNames(), types);
}

TEST(BlockingFactory, ReadsConditionsFromTheFirstZoomZoneOnWhateverTheLaterNames) {
    Element element(
        "<data_main_strategy><blocked_by_zoom_zones><note/><zoom_zone id=\"a\" hint_message=\"WAIT\"/>"
        "<other id=\"b\"/><zoom_zone id=\"c\"/></blocked_by_zoom_zones>"
        "<blocked_by_zoom_zones><zoom_zone id=\"ignored\"/></blocked_by_zoom_zones></data_main_strategy>");
    // The note before the first zoom_zone is skipped, but from there on each element counts
    // whatever its name, so a, b and c are read. The second blocked_by_zoom_zones element is not
    // read at all, which leaves three conditions.
    std::vector<BlockingZoomZone> conditions =
        DecoratorBlockerByZoomZoneFactoryStrategyZoomZone::readConditions(element.root());
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0].zoomZoneId, "a");
    EXPECT_EQ(conditions[0].hintMessage, "WAIT");
    EXPECT_EQ(conditions[1].zoomZoneId, "b");
    EXPECT_EQ(conditions[2].zoomZoneId, "c");
    // A missing hint reads as empty text, not as an error.
    EXPECT_EQ(conditions[2].hintMessage, "");
    // No parameter element means no conditions, so such a zone is not blocked.
    EXPECT_TRUE(DecoratorBlockerByZoomZoneFactoryStrategyZoomZone::readConditions(nullptr).empty());
}

TEST(BlockingDecorator, RunsTheStrategyOnlyOnceEveryConditionIsSolved) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // The save service is shared, so a flag left by an earlier test could make a condition look
    // solved before this one begins.
    db->clear();
    auto inner = std::make_shared<RecordingStrategy>();
    BlockerByAnotherZoomZoneDecoratorStrategyZoomZone blocker(inner, {{"first", ""}, {"second", ""}});
    blocker.execute(nullptr);
    db->setBooleanByKey("first", true);
    blocker.execute(nullptr);  // the second still blocks, silently
    EXPECT_TRUE(inner->calls.empty());
    db->setBooleanByKey("second", true);
    blocker.execute(nullptr);
    // Three attempts leave one entry: the two made while blocked are dropped, not kept and
    // replayed once the last flag is set.
    EXPECT_EQ(inner->calls, std::vector<std::string>{"execute"});

    // With an empty list of conditions nothing blocks, so the first attempt goes straight through
    // and the count rises from 1 to 2.
    BlockerByAnotherZoomZoneDecoratorStrategyZoomZone unblocked(inner, {});
    unblocked.execute(nullptr);
    EXPECT_EQ(inner->calls.size(), 2u);
}

TEST(BlockingDecorator, HandsEveryOtherOperationToTheWrappedStrategy) {
    auto inner = std::make_shared<RecordingStrategy>();
    // The condition stays unsolved throughout, which shows that blocking holds back execute alone
    // and that setup, listeners and reset pass regardless.
    BlockerByAnotherZoomZoneDecoratorStrategyZoomZone blocker(inner, {{"never_solved", "HINT"}});
    blocker.addListenerState(nullptr);
    blocker.initZoomZone(nullptr);
    blocker.initZoomZone(nullptr, nullptr);
    blocker.addListenerStrategy(nullptr);
    blocker.reset();
    EXPECT_EQ(blocker.getTypeStrategy(), TypeStrategy::BOSS);
    // The recorded words follow the order of the calls above, one entry for each, so a call that
    // is lost, doubled or sent to the wrong method shows up.
    EXPECT_EQ(inner->calls,
              (std::vector<std::string>{"listener", "init", "init window", "strategy listener", "reset"}));
}
