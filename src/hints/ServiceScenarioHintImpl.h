// Stand-in for the scenario hint: it finds no action (type NONE) and points at nothing. The scenario walker
// that works out the next action arrives with the hint button; until then nothing calls it.
#pragma once

#include "hints/ServiceScenarioHint.h"

class ServiceScenarioHintImpl : public ServiceScenarioHint {
public:
    void executeHint(engine::Node* gameLayer, engine::Node* backButton) const override;
    DescriptorAction getCurrentHintAction() const override;
};
