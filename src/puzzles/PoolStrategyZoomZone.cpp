/*
 * Maps a puzzle type's name to the factory that builds its strategy. At first use the constructor
 * walks a fixed table, builds each factory and wraps it in the blocking decorator. After that
 * createStrategyByName looks the name up, notes the zone id as declared and lets the factory
 * build, or falls back to one shared strategy that does nothing. Lookup ignores ASCII case, which
 * works because the keys are in lower case and queries are lowered before the search.
 */
#include "puzzles/PoolStrategyZoomZone.h"

#include <string_view>
#include <utility>

#include "data/XmlContentFile.h"
#include "engine/app/ProcessState.h"
#include "puzzles/DecoratorBlockerByZoomZoneFactoryStrategyZoomZone.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/apply_tool_and_open_door/StrategyApplyToolAndOpenDoor.h"
#include "puzzles/apply_tool_for_tool_and_get_other_tool/StrategyUnionTwoToolCatchAnotherTool.h"
#include "puzzles/apply_tool_generatetext_move/StrategyApplyToolGenerateTextAndMove.h"
#include "puzzles/apply_tool_on_location/StrategyApplyToolOnLocation.h"
#include "puzzles/apply_tool_on_location_for_open_dialog/StrategyApplyToolOnLocationForOpenDialog.h"
#include "puzzles/apply_tools_and_get_other_tool/StrategyApplyToolsAndGetOtherTool.h"
#include "puzzles/apply_tools_and_un_block_strategy/StrategyApplyToolsAndUnBlockStrategy.h"
#include "puzzles/boss/StrategyBoss.h"
#include "puzzles/catch_tool/StrategyCatchTool.h"
#include "puzzles/click_and_open_node/StrategyClickAndOpenNode.h"
#include "puzzles/composit_on_one_window/CompositStrategy.h"
#include "puzzles/dialog_and_get_tools/StrategyDialogAndGetTools.h"
#include "puzzles/end_game_scene/StrategyEndScene.h"
#include "puzzles/find_pair_mini_game/StrategyFindPairMiniGame.h"
#include "puzzles/generate_password_and_set_open/StrategyGeneratePasswordAndSetOpen.h"
#include "puzzles/input_by_buttons/StrategyForInputTextByButton.h"
#include "puzzles/interaction/StrategyInteraction.h"
#include "puzzles/next_location/StrategyZoomZoneNextLocation.h"
#include "puzzles/play_animation_and_forever_close/StrategyZoomZonePlayAnimationAndCloseForever.h"
#include "puzzles/simple_open/StrategySimpleOpen.h"
#include "puzzles/type_text_and_if_right_open_location/StrategyTypeTextAndIfRightOpenLocation.h"
#include "puzzles/type_text_and_if_right_un_block/StrategyTypeTextAndIfRightUnBlockStrategy.h"

namespace {

using MakeFactory = std::shared_ptr<IFactoryStrategyZoomZone> (*)();

// The table needs plain function pointers of one type; each instantiation supplies one, and the
// factory itself is built only when the constructor calls it.
template <class Factory>
std::shared_ptr<IFactoryStrategyZoomZone> make() {
    return std::make_shared<Factory>();
}

// Type name -> factory: every puzzle type of the game.
const std::pair<const char*, MakeFactory> kFactories[] = {
    {"simple_open", make<FactorySimpleOpenZoomZone>},
    {"play_animation_and_forever_close", make<FactoryStrategyPlayAnimationAndCloseForever>},
    {"next_location", make<FactoryStrategyZoomZoneNextLocation>},
    {"composit_on_one_window", make<FactoryCompositStrategy>},
    {"end_game_scene", make<FactoryGameEndScene>},
    {"apply_tools_and_get_other_tool", make<FactoryApplyToolsAndGetOtherTool>},
    {"catch_tool", make<FactoryStrategyCatchTool>},
    {"apply_tool_and_open_door", make<FactoryApplyToolAndOpenDoor>},
    {"apply_tool_generatetext_move", make<FactoryStrategyApplyToolGenerateTextAndMove>},
    {"apply_tool_for_tool_and_get_other_tool", make<FactoryUnionTwoToolCatchAnotherTool>},
    {"apply_tools_and_un_block_strategy", make<FactoryStrategyApplyToolsAndUnBlockStrategy>},
    {"type_text_and_if_right_open_location", make<FactoryStrategyTypeTextAndIfRightOpenLocation>},
    {"type_text_and_if_right_un_block", make<FactoryStrategyTypeTextAndIfRightUnBlockStrategy>},
    {"input_by_buttons", make<FactoryStrategyForInputTextByButton>},
    {"generate_password_and_set_open", make<FactoryStrategyGeneratePasswordAndSetOpen>},
    {"interaction", make<FactoryStrategyInteraction>},
    {"click_and_open_node", make<FactoryStrategyClickAndOpenNode>},
    {"dialog_and_get_tools", make<FactoryStrategyDialogAndGetTools>},
    {"apply_tool_on_location", make<FactoryStrategyApplyToolOnLocation>},
    {"apply_tool_on_location_for_open_dialog", make<FactoryApplyToolOnLocationForOpenDialog>},
    {"boss", make<FactoryStrategyBoss>},
    {"find_pair_mini_game", make<FactoryStrategyFindPairMiniGame>},
};

}  // namespace

PoolStrategyZoomZone& PoolStrategyZoomZone::Instance() {
    return engine::ProcessState::get<PoolStrategyZoomZone>([] { return new PoolStrategyZoomZone(); });
}

PoolStrategyZoomZone::PoolStrategyZoomZone() : nullStrategy_(std::make_shared<NullStrategyZoomZone>()) {
    for (const auto& [typeName, makeFactory] : kFactories) {
        // Table names become keys as written, without toLower, so a new row must be in lower case:
        // a row "Boss" would never be found, because queries are lowered to "boss". A repeated
        // name would silently keep the later row.
        factories_[typeName] =
            std::make_shared<DecoratorBlockerByZoomZoneFactoryStrategyZoomZone>(makeFactory());
    }
}

// Changes only the letters A to Z, whatever the locale: "Next_Location" becomes "next_location"
// and other bytes pass through. findFactory repeats this rule on its stack buffer, so the two must
// change together or registered names could be missed.
std::string PoolStrategyZoomZone::toLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::shared_ptr<IStrategyZoomZone> PoolStrategyZoomZone::createStrategyByName(
    const std::string& typeName, const std::string& zoneId, const rapidxml::xml_node<>* node) const {
    const IFactoryStrategyZoomZone* factory = findFactory(typeName);
    // Whatever builds a strategy under an id (a zone, a composite's part, an inner strategy under its own
    // key) gives that id a solved flag that blocking lists and the scenario may name.
    noteContentReference(nullptr, ContentReferenceKind::DeclaredZoomZone, zoneId);
    // The id has been noted by now, so a zone of unknown type still counts as declared. One
    // instance can serve all such zones because NullStrategyZoomZone has no fields.
    if (!factory) return nullStrategy_;
    return factory->createStrategy(node, zoneId);
}

bool PoolStrategyZoomZone::hasTypeName(const std::string& typeName) const {
    return findFactory(typeName) != nullptr;
}

// Returns a borrowed pointer, null for an unregistered name. The map owns the factory, so the
// pointer holds only until setFactoryForTest replaces or erases that entry.
const IFactoryStrategyZoomZone* PoolStrategyZoomZone::findFactory(const std::string& typeName) const {
    // Every zone of every room asks twice while the content loads: lower-case on the stack when it fits.
    char lowered[64];
    // A name of exactly 64 characters still fits, as no terminator is stored; from 65 on, the
    // lowered copy is a separate string.
    if (typeName.size() > sizeof lowered) {
        auto it = factories_.find(toLower(typeName));
        return it == factories_.end() ? nullptr : it->second.get();
    }
    for (size_t i = 0; i < typeName.size(); ++i) {
        char c = typeName[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The view carries the length, since the buffer has no terminating zero. The map's std::less<>
    // comparator lets find take the view without building a std::string key.
    auto it = factories_.find(std::string_view(lowered, typeName.size()));
    return it == factories_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PoolStrategyZoomZone::getTypeNames() const {
    std::vector<std::string> names;
    names.reserve(factories_.size());
    for (const auto& entry : factories_) names.push_back(entry.first);
    return names;
}

void PoolStrategyZoomZone::setFactoryForTest(const std::string& typeName,
                                             std::shared_ptr<IFactoryStrategyZoomZone> factory) {
    // Erasing a name that is not registered does nothing; an erased one is then handled as an
    // unknown type.
    if (!factory) {
        factories_.erase(toLower(typeName));
        return;
    }
    // Replaces an existing entry of the same lowered name, so a test can stand in for a built-in
    // type.
    factories_[toLower(typeName)] =
        std::make_shared<DecoratorBlockerByZoomZoneFactoryStrategyZoomZone>(std::move(factory));
}
