// A hint that a puzzle answers itself (tool-on-location puzzles register one under their zone id in
// RegistryHintCommand); the scenario hint hands it the current action.
#pragma once

#include "data/DescriptorAction.h"

namespace engine {
class Node;
}

class IHintCommand {
public:
    virtual ~IHintCommand() = default;
    virtual void executeHint(engine::Node* gameLayer, engine::Node* backButton, const DescriptorAction& action) = 0;
};
