/*
 * Finds nodes by dotted paths, reads lists of such paths from XML and prepares labels for
 * scrolling. The visibility switch and the list label both rest on the path lookup. Something that
 * cannot be found gives null, an empty list or no change, so callers must check the pointers they
 * get.
 */
#include "app/Utility.h"

#include <iterator>

#include "app/Helper.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {
// Space kept free beside a scrolling label, so its text does not run under the scroll bar.
constexpr float kScrollLabelMargin = 20.f;
// A list view's label is twice the list's height, so a long text has room to scroll.
constexpr float kListLabelHeightFactor = 2.f;
}  // namespace

engine::Node* Utility::tryGetNodeFromName(const std::string& path, engine::Node* root) {
    if (!root) return nullptr;
    std::vector<std::string> parts;
    split(path, '.', std::back_inserter(parts));
    engine::Node* current = root;
    // Each part is looked up from the node found before it: "panel.door" asks root for "panel",
    // then that node for "door". One missing step ends the search with null.
    for (const std::string& part : parts) {
        current = current->getChildByName(part);
        if (!current) return nullptr;
    }
    return current;
}

// Paths that lead nowhere are skipped, and the remaining ones still take effect.
void Utility::setVisibility(const std::vector<std::string>& paths, engine::Node* root, bool visible) {
    for (const std::string& path : paths)
        if (engine::Node* node = tryGetNodeFromName(path, root)) node->setVisible(visible);
}

std::vector<std::string> Utility::loadFromNodeList(const rapidxml::xml_node<>* node, const std::string& listName) {
    std::vector<std::string> paths;
    if (!node) return paths;
    // Without a list name the first child of the node serves as the list, whatever it is called.
    const rapidxml::xml_node<>* list = listName.empty() ? node->first_node() : node->first_node(listName.c_str());
    if (!list) return paths;
    // Only the first entry is sought by the name "item"; after it, every sibling element counts,
    // and comments or text between them are passed over. An element without a path still adds an
    // empty string, so positions in the result match the elements.
    for (const rapidxml::xml_node<>* item = list->first_node("item"); item; item = item->next_sibling()) {
        if (item->type() != rapidxml::node_element) continue;
        const rapidxml::xml_attribute<>* path = item->first_attribute("path");
        paths.emplace_back(path ? path->value() : "");
    }
    return paths;
}

engine::Text* Utility::handleListView(engine::Node* root, const std::string& listPath, const std::string& textName) {
    engine::Node* list = tryGetNodeFromName(listPath, root);
    if (!list) return nullptr;
    auto* label = dynamic_cast<engine::Text*>(list->getChildByName(textName));
    if (!label) return nullptr;
    const engine::Size size = list->getContentSize();
    // Adapting to the content is switched off so that the size set next holds. A list of 300 x 200
    // gives a label of 280 x 400.
    label->ignoreContentAdaptWithSize(false);
    label->setContentSize(engine::Size{size.width - kScrollLabelMargin, size.height * kListLabelHeightFactor});
    label->setString("");
    return label;
}

engine::Text* Helper::handleListView(engine::Node* root, const std::string& scrollName, const std::string& textName,
                                     int factor) {
    if (!root) return nullptr;
    auto* scroll = dynamic_cast<engine::ScrollView*>(root->getChildByName(scrollName));
    if (!scroll) return nullptr;
    const engine::Size inner = scroll->getInnerContainerSize();
    // Multiplies the current inner height, so a second call grows it again: with factor 3, 200
    // becomes 600, then 1800. This happens even when the label turns out to be missing.
    scroll->setInnerContainerSize(engine::Size{inner.width, inner.height * static_cast<float>(factor)});
    auto* label = dynamic_cast<engine::Text*>(scroll->getChildByName(textName));
    if (!label) return nullptr;
    // The label is measured from the view's own size, not from the inner container just enlarged,
    // so repeated calls do not add up for it.
    const engine::Size size = scroll->getContentSize();
    label->ignoreContentAdaptWithSize(false);
    label->setContentSize(
        engine::Size{size.width - kScrollLabelMargin, size.height * static_cast<float>(factor)});
    return label;
}
