#include "data/UnionStrategyExecutionHint.h"

UnionStrategyExecutionHint::UnionStrategyExecutionHint(std::string toolIdForOpenZoomZone, std::string toolId,
                                                       std::string zoomZoneId,
                                                       std::vector<std::string> dependencies,
                                                       std::string toolNodeName)
    : toolIdForOpenZoomZone_(std::move(toolIdForOpenZoomZone)),
      toolId_(std::move(toolId)),
      zoomZoneId_(std::move(zoomZoneId)),
      dependencies_(std::move(dependencies)),
      toolNodeName_(std::move(toolNodeName)) {}

// Pointing at the union window, its tools and the produced tool arrives with the scenario hints, which
// drive the inventory bar and the window hint executors; until then the hint does nothing.
void UnionStrategyExecutionHint::executeHint(engine::Node* /*gameLayer*/, engine::Node* /*backButton*/) {}
