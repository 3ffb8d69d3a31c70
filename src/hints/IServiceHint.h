// Short messages at the top of the screen and glowing markers.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

class IServiceHint {
public:
    virtual ~IServiceHint() = default;
    // The refusal message for a wrong tool dropped on a puzzle, shown over node's "frame_rame".
    virtual void tryApplyToolOnZoomZone(const std::string& toolId, const std::string& requiredToolId,
                                        engine::Node* node) const = 0;
    // Shows the translated message in the frame "frame_rame" under node for the given seconds.
    virtual void showHintWithTime(const std::string& message, engine::Node* node, float seconds) const = 0;
    // Briefly marks the direct children of node with these names with a glowing marker.
    virtual void hintAfterPlayerDelayed(engine::Node* node, const std::vector<std::string>& nodeNames) const = 0;
};
