// A hint that a puzzle gives for its own scenario actions, looked up in RegistryHintCommand under the
// action's zoom-zone id before the scenario hint's own resolution.
#pragma once

#include "data/DescriptorAction.h"

namespace engine {
class Node;
}

class IHintCommand {
public:
    virtual ~IHintCommand() = default;
    // gameLayer: the room's game layer; backButton: the HUD's "back" button (either may be null).
    virtual void executeHint(engine::Node* gameLayer, engine::Node* backButton, const DescriptorAction& action) = 0;
};
