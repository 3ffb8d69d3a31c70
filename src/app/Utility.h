// Small helpers shared by nearly every part of the game: dotted node paths, string splitting, showing and
// hiding several nodes at once, reading lists of paths from content XML, preparing a text label inside a
// list view, and notifying weakly held listeners.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

namespace engine {
class Node;
class Text;
}  // namespace engine

class Utility {
public:
    // Follows a dotted path ("interface_1.hint") from root, one direct child per part. Null as soon as a part
    // is missing or root is null; an empty path gives root itself.
    static engine::Node* tryGetNodeFromName(const std::string& path, engine::Node* root);

    // Appends the pieces between delimiters to out, as reading the text line by line with the delimiter as
    // line end would: "a|b|" gives a, b; "|a" gives "", a; "a||b" gives a, "", b; "" gives nothing.
    template <class OutputIterator>
    static void split(const std::string& text, char delimiter, OutputIterator out) {
        std::istringstream in(text);
        std::string piece;
        while (std::getline(in, piece, delimiter)) *out++ = piece;
    }

    // Shows or hides the node at each path under root; paths not found are skipped.
    static void setVisibility(const std::vector<std::string>& paths, engine::Node* root, bool visible);

    // The "path" attribute of every "item" of the first child element named listName (any first child element
    // when listName is empty), from the first "item" on, in document order. Empty when there is no such list.
    static std::vector<std::string> loadFromNodeList(const rapidxml::xml_node<>* node, const std::string& listName);

    // Prepares the text label textName inside the list view at listPath for long, scrolling text: fixed size
    // (list width - 20, list height x 2), not adapting to its content, text cleared. Null when either is missing.
    static engine::Text* handleListView(engine::Node* root, const std::string& listPath, const std::string& textName);

    // Calls fn with each live listener, in order, while purging expired entries on the way. The length is read
    // again before every step, so a listener appended during the walk is called in the same walk.
    template <class T, class F>
    static void safeIterateOverVectorWeakPtr(std::vector<std::weak_ptr<T>>& listeners, F&& fn) {
        size_t i = 0;
        while (i < listeners.size()) {
            if (std::shared_ptr<T> strong = listeners[i].lock()) {
                fn(strong);
                ++i;
            } else {
                listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
};
