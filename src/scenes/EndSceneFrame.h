// The frame shared by the game-over and end-of-game scenes: the location scene's root frame
// "common/1480x688" with a pan-and-zoom layer in it (as in a room), holding the layout
// "common/end_scene/MainScene". Building it also stops all sound, turns keep-screen-on off and clears the
// open-window flag.
#pragma once

namespace engine {
class Node;
}

class EndSceneFrame {
public:
    static constexpr const char* kRootLayout = "common/1480x688";
    static constexpr const char* kContentLayout = "common/end_scene/MainScene";

    // Builds the frame into layer; the content node, or null when a layout is missing (logged).
    static engine::Node* build(engine::Node* layer);
};
