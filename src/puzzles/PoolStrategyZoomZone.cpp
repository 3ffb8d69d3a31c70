#include "puzzles/PoolStrategyZoomZone.h"

#include <string_view>
#include <utility>

#include "engine/app/ProcessState.h"
#include "puzzles/DecoratorBlockerByZoomZoneFactoryStrategyZoomZone.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/apply_tool_and_open_door/StrategyApplyToolAndOpenDoor.h"
#include "puzzles/apply_tool_for_tool_and_get_other_tool/StrategyUnionTwoToolCatchAnotherTool.h"
#include "puzzles/apply_tool_generatetext_move/StrategyApplyToolGenerateTextAndMove.h"
#include "puzzles/apply_tools_and_get_other_tool/StrategyApplyToolsAndGetOtherTool.h"
#include "puzzles/apply_tools_and_un_block_strategy/StrategyApplyToolsAndUnBlockStrategy.h"
#include "puzzles/catch_tool/StrategyCatchTool.h"
#include "puzzles/composit_on_one_window/CompositStrategy.h"
#include "puzzles/end_game_scene/StrategyEndScene.h"
#include "puzzles/generate_password_and_set_open/StrategyGeneratePasswordAndSetOpen.h"
#include "puzzles/input_by_buttons/StrategyForInputTextByButton.h"
#include "puzzles/next_location/StrategyZoomZoneNextLocation.h"
#include "puzzles/play_animation_and_forever_close/StrategyZoomZonePlayAnimationAndCloseForever.h"
#include "puzzles/simple_open/StrategySimpleOpen.h"
#include "puzzles/type_text_and_if_right_open_location/StrategyTypeTextAndIfRightOpenLocation.h"
#include "puzzles/type_text_and_if_right_un_block/StrategyTypeTextAndIfRightUnBlockStrategy.h"

namespace {

using MakeFactory = std::shared_ptr<IFactoryStrategyZoomZone> (*)();

template <class Factory>
std::shared_ptr<IFactoryStrategyZoomZone> make() {
    return std::make_shared<Factory>();
}

// Stands in for a puzzle whose strategy is not written yet: the zone loads, keeps its blocking
// conditions, and a tap does nothing.
class FactoryNotYetWritten : public IFactoryStrategyZoomZone {
public:
    explicit FactoryNotYetWritten(std::shared_ptr<IStrategyZoomZone> nullStrategy)
        : nullStrategy_(std::move(nullStrategy)) {}
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* /*node*/,
                                                      const std::string& /*zoneId*/) const override {
        return nullStrategy_;
    }

private:
    std::shared_ptr<IStrategyZoomZone> nullStrategy_;
};

// Type name -> factory, for every puzzle type this build has.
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
};

// The types the game knows but this build does not have yet, with the factory each will get. Content may
// name them (a zone of such a type loads and does nothing on a tap), and `dread check` reports every use as
// an error. A puzzle's type leaves this list in the commit that adds its row above.
const char* const kNotBuiltYet[] = {
    "interaction",                             // FactoryStrategyInteraction
    "click_and_open_node",                     // FactoryStrategyClickAndOpenNode
    "dialog_and_get_tools",                    // FactoryStrategyDialogAndGetTools
    "apply_tool_on_location",                  // FactoryStrategyApplyToolOnLocation
    "apply_tool_on_location_for_open_dialog",  // FactoryApplyToolOnLocationForOpenDialog
    "boss",                                    // FactoryStrategyBoss
    "find_pair_mini_game",                     // FactoryStrategyFindPairMiniGame
};

}  // namespace

PoolStrategyZoomZone& PoolStrategyZoomZone::Instance() {
    return engine::ProcessState::get<PoolStrategyZoomZone>([] { return new PoolStrategyZoomZone(); });
}

PoolStrategyZoomZone::PoolStrategyZoomZone() : nullStrategy_(std::make_shared<NullStrategyZoomZone>()) {
    for (const auto& [typeName, makeFactory] : kFactories) {
        factories_[typeName] =
            std::make_shared<DecoratorBlockerByZoomZoneFactoryStrategyZoomZone>(makeFactory());
    }
    for (const char* typeName : kNotBuiltYet) {
        // Still wrapped: the zone keeps its blocking conditions and their hints.
        factories_[typeName] = std::make_shared<DecoratorBlockerByZoomZoneFactoryStrategyZoomZone>(
            std::make_shared<FactoryNotYetWritten>(nullStrategy_));
        notBuiltYet_.insert(typeName);
    }
}

std::string PoolStrategyZoomZone::toLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::shared_ptr<IStrategyZoomZone> PoolStrategyZoomZone::createStrategyByName(
    const std::string& typeName, const std::string& zoneId, const rapidxml::xml_node<>* node) const {
    const IFactoryStrategyZoomZone* factory = findFactory(typeName);
    if (!factory) return nullStrategy_;
    return factory->createStrategy(node, zoneId);
}

bool PoolStrategyZoomZone::hasTypeName(const std::string& typeName) const {
    return findFactory(typeName) != nullptr;
}

bool PoolStrategyZoomZone::isNotBuiltYet(const std::string& typeName) const {
    return notBuiltYet_.count(toLower(typeName)) != 0;
}

const IFactoryStrategyZoomZone* PoolStrategyZoomZone::findFactory(const std::string& typeName) const {
    // Every zone of every room asks twice while the content loads: lower-case on the stack when it fits.
    char lowered[64];
    if (typeName.size() > sizeof lowered) {
        auto it = factories_.find(toLower(typeName));
        return it == factories_.end() ? nullptr : it->second.get();
    }
    for (size_t i = 0; i < typeName.size(); ++i) {
        char c = typeName[i];
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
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
    notBuiltYet_.erase(toLower(typeName));
    if (!factory) {
        factories_.erase(toLower(typeName));
        return;
    }
    factories_[toLower(typeName)] =
        std::make_shared<DecoratorBlockerByZoomZoneFactoryStrategyZoomZone>(std::move(factory));
}
