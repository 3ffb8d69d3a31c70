// The listeners to which the inventory bar offers a tool, in registration order: the zoom zones of the
// room, the tool slot of an open puzzle window, the tool-on-location puzzles.
#pragma once

#include <string>

namespace engine {
class Node;
}

class IListenerListTools {
public:
    virtual ~IListenerListTools() = default;
    // The tool toolId was released (node: the dragged copy), pressed (node: the cell's picture) or used
    // programmatically (node: null). True when this listener takes it.
    virtual bool onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) = 0;
    // A tool asks to open the zoom zone zoneId. True when this listener did.
    virtual bool onTouchActivatorZoomZone(const std::string& /*zoneId*/) { return false; }
};
