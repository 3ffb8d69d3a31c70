// The behaviour of a "catch_tool" window: binds the tool's button, hidden once the zone's flag says the
// tool was taken. A tap hands the tool out, stores the flag and hides the room's copy of the tool. Built
// for one visit: the room layer is watched, not owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windows/IFIeildInitializer.h"

class FieldInitializerCatchTool : public IFIeildInitializer {
public:
    FieldInitializerCatchTool(std::string zoneId, std::string toolId, std::string buttonName,
                              std::vector<std::string> roomNodes, engine::Node* layer);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}

private:
    std::string zoneId_;
    std::string toolId_;
    std::string buttonName_;
    std::vector<std::string> roomNodes_;
    std::weak_ptr<engine::Node> layer_;
};
