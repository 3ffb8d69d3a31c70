// The read-only record of one room, as its location file describes it. The location scene and the session
// each hold a copy; copies share the items' descriptions and preparers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "location/LocationItem.h"

// One object of the room's hidden-object search.
struct HiddenObjectDesc {
    std::string name;             // the key by which a search draws and compares objects (the node name)
    std::string pathToSilhuette;  // image of its silhouette in the list panel
    std::string nodeName;         // its node in the room layout
};

struct LocationData {
    static constexpr int32_t kDefaultAvailableCount = 10000;

    std::string path;                 // layout of the room's picture, handed unchanged to the layout reader
    std::string id;                   // the room id; prefix of the room's save keys
    std::vector<LocationItem> items;  // found items first, then zoom zones, each in document order
    std::vector<HiddenObjectDesc> hiddenObjects;
    std::string fonMusic;
    bool needResetHistory = false;                    // entering the room clears the navigation history
    std::string hoToolId;                             // awarded when the search is completed; empty: no award
    std::string hoImage;                              // shown in the award window
    std::vector<std::string> visibleAfterHoItems;     // node paths shown once the search is completed
    int32_t availableCount = kDefaultAvailableCount;  // hidden objects one search asks for
    std::string animationFon;                         // timeline played on the room layout; empty: none
    bool isCycle = false;                             // whether that timeline loops
};
