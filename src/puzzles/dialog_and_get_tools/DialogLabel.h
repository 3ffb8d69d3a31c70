// The labels of a dialog window: each line sits in a scroll view (a direct child of the window content)
// whose child "txt" shows it.
#pragma once

#include <string>

namespace engine {
class Node;
class Text;
}  // namespace engine

struct DialogLabel {
    static constexpr const char* kTextName = "txt";
    static constexpr const char* kReplyScroll = "scroll_main";  // shows the reply the player chose
    static constexpr int kMainFactor = 3;
    static constexpr int kLineFactor = 2;

    // The label "txt" of the scroll view scrollName, sized (scroll width - 20, scroll height x factor) at the
    // top of a scrolled area at least that tall, scrolled to the top. Every state of a conversation prepares
    // the same labels again: the area is sized from the view, never grown from what an earlier state left,
    // so that the tenth line of a conversation is as visible as the first. Null when either is missing.
    static engine::Text* prepare(engine::Node* root, const std::string& scrollName, int factor);
};
