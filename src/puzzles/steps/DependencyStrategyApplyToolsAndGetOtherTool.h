// One step of a tool puzzle, as the location file describes it: the tool that performs it, its order, the
// save key of its done flag, the animation and sound of performing it, and the nodes it hides and shows.
// A plain record, shared and never changed after reading. A step is done when the boolean under depId is
// true. Node paths are dotted and resolved in the window content or the room layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DependencyStrategyApplyToolsAndGetOtherTool {
public:
    std::string depId;
    std::string sound;   // sound effect played when the tool is applied; empty for none
    int32_t number = 0;  // steps are handled in ascending order
    std::string toolId;
    std::string animation;                            // layout file with the timeline played over the window
    std::vector<std::string> closedItemsAfterAction;  // shown while pending, hidden once done
    std::vector<std::string> visibleNowItems;         // hidden while pending, shown once done
};
