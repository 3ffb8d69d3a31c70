// What content files name in other files, noted by the readers when asked (the content checker asks; the
// game does not), so that each cross-reference check is a separate pass over one list and can point at
// the line that made the reference.
#pragma once

#include <string>
#include <vector>

enum class ContentReferenceKind {
    Room,            // a room id that must be declared in the room index
    Tool,            // a tool id that must be declared in the tools file
    Layout,          // a layout path; the file is "<path>.layout"
    NodeInLayout,    // a node path that must exist in the layout named by `scope`
    NodeInRoom,      // a node path that must exist in the layout of the room whose id is `scope`
    SearchObject,    // a hidden object's node: a direct child of the root of the layout named by `scope`
    ZoomZone,        // a zoom-zone id that some location must declare
    DeclaredZoomZone,  // a zoom-zone id declared inside a zone's parameters (a part of a composite window)
    StrategyType,    // a zoom-zone strategy type name that the registry must know
    TranslationKey,  // a key that the word lists must translate
    Cutscene,        // a cutscene number (decimal) that the animations file must hold
    Image,           // a picture file that must exist and decode
    Sound,           // a sound or music file that must exist
    NodeInWindowOrRoom,  // a node path that the window or the room must have; scope: "window\nroom" layouts
    EmptyValue,      // an attribute (the target) that is present but empty where the game needs a value
    CodeWritten,     // a save key under which a puzzle stores a code; scope: "min-max" characters it can have
    CodeRead,        // a save key whose code the player must enter; scope: "min-max" characters the player can enter
};

struct ContentReference {
    ContentReferenceKind kind;
    std::string target;
    std::string scope;  // NodeInLayout: the layout path; NodeInRoom: the room id; NodeInWindowOrRoom: the
                        // window's and the room's layout paths, a newline between; otherwise empty
    std::string file;   // where the reference stands, and its line
    int line = 0;
};

using ContentReferences = std::vector<ContentReference>;
