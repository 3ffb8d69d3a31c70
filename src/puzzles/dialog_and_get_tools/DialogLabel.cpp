/*
 * Finds the label of a dialog line and lays it out at the top of its scroll view, ready for the
 * caller to set the text.
 */
#include "puzzles/dialog_and_get_tools/DialogLabel.h"

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kLabelMargin = 20.f;
}

engine::Text* DialogLabel::prepare(engine::Node* root, const std::string& scrollName, int factor) {
    if (!root) return nullptr;
    auto* scroll = dynamic_cast<engine::ScrollView*>(root->getChildByName(scrollName));
    if (!scroll) return nullptr;
    auto* label = dynamic_cast<engine::Text*>(scroll->getChildByName(kTextName));
    if (!label) return nullptr;
    const engine::Size view = scroll->getContentSize();
    // A view of 300 x 100 with factor 3 gives a label of 280 x 300.
    const engine::Size size{view.width - kLabelMargin, view.height * static_cast<float>(factor)};
    const engine::Size inner = scroll->getInnerContainerSize();
    if (inner.height < size.height) scroll->setInnerContainerSize({inner.width, size.height});
    label->ignoreContentAdaptWithSize(false);
    label->setContentSize(size);
    const engine::Vec2 anchor = label->getAnchorPoint();
    // y counts up from the bottom, so this puts the label's top edge at the area's top. For that
    // label, an area 300 high and an anchor of 0.5, 0.5, the position is 150, 150.
    label->setPosition({kLabelMargin / 2 + anchor.x * size.width,
                        scroll->getInnerContainerSize().height - (1.f - anchor.y) * size.height});
    scroll->jumpToTop();
    return label;
}
