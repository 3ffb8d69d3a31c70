// The scenario hint: works out the current action of the current level (the first whose check key is not
// true) and points the player at it. Nothing is cached: every hint reads the scenario, the level, the room,
// the store, the open window and the room graph afresh. Stateless.
//
// In order: a hint command registered for the action's zone answers; else a UNION action's strategy; else,
// in the action's room, an open window answers (ZoomZoneState::executeHint) or a galaxy flies to the node to tap
// and the cooldown starts; in another room an open window answers (it points the way out) or the next exit
// of the shortest route is pointed at (no cooldown).
#pragma once

#include "hints/ServiceScenarioHint.h"

class ServiceScenarioHintImpl : public ServiceScenarioHint {
public:
    void executeHint(engine::Node* gameLayer, engine::Node* backButton) const override;
    // The current action; type NONE when the level has no scenario or every action is done.
    DescriptorAction getCurrentHintAction() const override;
};
