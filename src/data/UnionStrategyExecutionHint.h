// How the hint of a "UNION" scenario action points the player at the tools to combine: open the union
// window with the tool toolIdForOpenZoomZone, put the dependency tools in it in order, then take the tool
// toolId shown by the node toolNodeName of the window of zone zoomZoneId.
//
// A hint: with no window open, the union window opens as a tap on the opening tool in the bar opens it (only
// while the player holds that tool); with another window open, a flower points at its close button; in the
// union window, the first dependency not used yet is handed to the window (only a held tool, see
// FieldInitializerApplyTool), and once all are in, a sun points at the made tool. Only the last two start
// the cooldown.
#pragma once

#include <string>
#include <vector>

#include "data/DescriptorAction.h"

class UnionStrategyExecutionHint : public IStrategyExecutionHint {
public:
    UnionStrategyExecutionHint(std::string toolIdForOpenZoomZone, std::string toolId, std::string zoomZoneId,
                               std::vector<std::string> dependencies, std::string toolNodeName);

    void executeHint(engine::Node* gameLayer, engine::Node* backButton) override;

    const std::string& getToolIdForOpenZoomZone() const { return toolIdForOpenZoomZone_; }
    const std::string& getToolId() const { return toolId_; }
    const std::string& getZoomZoneId() const { return zoomZoneId_; }
    const std::vector<std::string>& getDependencies() const { return dependencies_; }
    const std::string& getToolNodeName() const { return toolNodeName_; }

private:
    std::string toolIdForOpenZoomZone_;
    std::string toolId_;
    std::string zoomZoneId_;
    std::vector<std::string> dependencies_;  // tool ids, in the order they go into the window
    std::string toolNodeName_;
};
