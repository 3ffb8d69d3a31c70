// "apply_tool_and_open_door": tools applied in the close-up open a door of the room; once open, a tap on
// the zone leads to another location, the first time through the door's animation in the room.
//
// The zone's flag says every step is done; the animation path's own flag says its animation was played.
// While the door animation plays, the open-window flag keeps every other zone from opening; it is cleared
// when the animation ends and also when the animation is torn down before its end (the room left, the
// scene replaced), so no room is ever left with zones that do not answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class StrategyApplyToolAndOpenDoor : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerApplyToolAndOpenDoor";
    static constexpr int kAnimationZOrder = 1000;
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    // doorNode: the room node shown once the door is open (may be empty); animationPath: played in the room
    // before leaving the first time (may be empty).
    StrategyApplyToolAndOpenDoor(std::string zoneId, std::string locationId, std::string doorNode,
                                 std::string animationPath, Steps steps);

    // Shows the room as the flags describe it: every step's look (done when the step or the zone is done)
    // and the door node exactly when the zone is solved.
    void initZoomZone(engine::Node* zoneNode) override;
    // Solved: leads on (through the animation the first time). Otherwise opens the close-up.
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const Steps& getSteps() const { return steps_; }

private:
    void goThroughTheDoor() const;

    std::string zoneId_;
    std::string locationId_;
    std::string doorNode_;
    std::string animationPath_;
    Steps steps_;
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<engine::Node> playing_;
};

// Reads "door_in_location_id", "node_name" (both required; the node may be empty), the optional
// "animation_path" and the steps.
class FactoryApplyToolAndOpenDoor : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
