// "catch_tool": a tool lying (or falling) in the close-up, taken with one tap on its button. The zone's
// own flag says the tool was taken: from then on the button is gone from the close-up and the listed room
// nodes (the tool as the room showed it) stay hidden at every visit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class FieldInitializerCatchTool;

class StrategyCatchTool : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTagPrefix = "FieldInitializerCatchTool";

    // buttonName: a direct child of the window content. roomNodes: room paths hidden once the tool is taken.
    StrategyCatchTool(std::string zoneId, std::string toolId, std::string buttonName,
                      std::vector<std::string> roomNodes);

    // A new initializer for this visit, on the zone node's parent as the room layer.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

private:
    std::string zoneId_;
    std::string toolId_;
    std::string buttonName_;
    std::vector<std::string> roomNodes_;
    std::shared_ptr<FieldInitializerCatchTool> fieldInitializer_;
};

// Reads "tool_id", "node_name" (both required) and the optional "closed_itemafter_action" list of room paths.
class FactoryStrategyCatchTool : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
