// "apply_tools_and_get_other_tool": the player applies tools to the zone's window in a fixed order (the
// steps), then taps buttons in the window to take new tools. Every visit shows the room as the stored flags
// describe it; the window's behaviour is its field initializer, registered at every tap.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class FieldInitializerStrategyApplyToolsAndGetOtherTool;

class StrategyApplyToolsAndGetOtherTool : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerStrategyApplyToolsAndGetOtherTool";
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    // toolButtons: button path in the window -> tool id; steps are sorted by number here.
    StrategyApplyToolsAndGetOtherTool(std::string zoneId, std::map<std::string, std::string> toolButtons,
                                      Steps steps, std::vector<std::string> closedAfterPass,
                                      std::vector<std::string> openAfterPass);

    // Publishes the room layer (the zone node's parent) and shows in it what done steps and a solved zone
    // changed; pending steps keep the room as its layout has it. The nodes to hide and show "once a tool is
    // taken" change only when the zone is solved and one of the tools its window hands out is taken, as
    // they do when the player takes it: a solved zone whose tool still waits in the window keeps that thing
    // in the room, where the player can still see it and come back for it.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const std::shared_ptr<FieldInitializerStrategyApplyToolsAndGetOtherTool>& getFieldInitializer() const {
        return fieldInitializer_;
    }
    const Steps& getSteps() const { return steps_; }

private:
    std::shared_ptr<FieldInitializerStrategyApplyToolsAndGetOtherTool> fieldInitializer_;
    std::vector<std::string> closedAfterPass_;
    std::vector<std::string> openAfterPass_;
    std::vector<std::string> toolIds_;  // the tools the window's buttons hand out
    std::string zoneId_;
    Steps steps_;
};

// Reads the parameter element: the required "tool_id_for_find" and "tool_node_name" (the first button),
// the optional "tools" list of further buttons ("tool_id", "node"; a path given again replaces the earlier
// tool), the optional "closed_after_pass_strategy" and "open_after_pass_strategy" path lists and the steps.
// A missing element or required attribute is a content error of the location file.
class FactoryApplyToolsAndGetOtherTool : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
