// Works out the next scenario action of the current level and points the player at it.
#pragma once

#include "data/DescriptorAction.h"

namespace engine {
class Node;
}

class ServiceScenarioHint {
public:
    virtual ~ServiceScenarioHint() = default;
    virtual void executeHint(engine::Node* gameLayer, engine::Node* backButton) const = 0;
    virtual DescriptorAction getCurrentHintAction() const = 0;
};
