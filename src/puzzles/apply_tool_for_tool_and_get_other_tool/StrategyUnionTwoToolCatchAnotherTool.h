// "apply_tool_for_tool_and_get_other_tool": two tools combined into a third. The close-up (usually opened
// by tapping a tool in the inventory bar, whose "open_zoom_zone_on_click" names this zone) takes its steps'
// tools; then its button hands out the new tool and uses up the tool named by "tool_id_on_zoom_zone".
// Closing the solved close-up without tapping the button hands the new tool out all the same. The flag
// under the new tool's id says the exchange happened; it happens once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class FieldInitializerStrategyUnionTwoToolCatchAnotherTool;

class StrategyUnionTwoToolCatchAnotherTool : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerStrategyUnionTwoToolCatchAnotherTool";
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    StrategyUnionTwoToolCatchAnotherTool(std::string zoneId, std::string toolIdForFind, std::string toolNodeName,
                                         std::string toolIdOnZoomZone, Steps steps);

    // The room does not show this puzzle.
    void initZoomZone(engine::Node* /*zoneNode*/) override {}
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const std::shared_ptr<FieldInitializerStrategyUnionTwoToolCatchAnotherTool>& getFieldInitializer() const {
        return fieldInitializer_;
    }

private:
    std::shared_ptr<FieldInitializerStrategyUnionTwoToolCatchAnotherTool> fieldInitializer_;
};

// Reads "tool_id_for_find", "tool_node_name", "tool_id_on_zoom_zone" (all required) and the steps.
class FactoryUnionTwoToolCatchAnotherTool : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
