// The inventory bar: one horizontal row with a cell for every held tool (found, not used), in tools-file
// order. An ordinary tool is dragged out of its cell and, on release, offered to the listeners in
// registration order until one takes it; a tool that names a zoom zone is not dragged: a press asks the
// listeners to open that zone. The bar rebuilds itself whenever the tool service reports a found or used
// tool (it is that service's listener once the room's session registers it).
//
// One bar per location scene, shared-owned by the component registry; it must be shared-owned before init()
// because its cells call back into it weakly. The list view is the scene's node and is held weakly, so a
// bar outliving its scene does nothing. Listeners are held weakly; a destroyed listener is skipped and
// dropped from the list at the next pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "inventory/IListenerListTools.h"
#include "inventory/IListenerToolService.h"

namespace engine {
class ListView;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class ToolItem;

class ListTools : public IListenerToolService, public std::enable_shared_from_this<ListTools> {
public:
    // The invisible dragged copy of a tool is a child of the bar's container named kCopyPrefix + tool id.
    static constexpr const char* kCopyPrefix = "DUBLER";
    static constexpr float kCellWidthUnits = 2.0f;
    static constexpr float kCellHeightUnits = 1.2f;
    static constexpr float kPictureScale = 0.8f;
    static constexpr int kPictureZOrder = 10000;
    static constexpr uint8_t kDraggedOpacity = 1;
    // Said when a tool is dropped on the room and nothing there takes it.
    static constexpr const char* kNothingHappensMessage = "NOTHING_HAPPENS_HERE";
    static constexpr float kNothingHappensSeconds = 1.7f;

    ListTools() = default;
    ~ListTools() override;

    // Creates the list view at (0, 0) in container, of the container's size, horizontal, not bouncing,
    // without scroll bar and not swallowing touches; then build(). A null container does nothing.
    void init(engine::Node* container);
    // Drops every cell (and the copies of earlier builds) and makes one cell per held tool. Without a list
    // view, nothing.
    void build();
    // Makes the cell of tool (index: its place in the bar, from 0) and appends it to listView.
    void addItem(engine::ListView* listView, std::shared_ptr<ToolItem> tool, int index);

    void onFoundTool(std::shared_ptr<ToolItem> tool) override;
    void onUseTool(std::shared_ptr<ToolItem> tool) override;

    // Appends a weak reference; no duplicate check.
    void addListener(std::shared_ptr<IListenerListTools> listener);
    // Removes every entry referring to listener, and every expired entry met on the way.
    void removeListener(std::shared_ptr<IListenerListTools> listener);
    // Takes the list view out of the scene (the bar shows nothing until init() again).
    void remove();

    // A tool naming a zoom zone: asks the listeners, in order, to open the zone; stops at the first that did.
    void tryOpenForUnion(std::shared_ptr<ToolItem> tool);
    // Offers the tool to the listeners as if it had been dropped, with a null node; at most one takes it.
    void tryUseProgrammatically(std::shared_ptr<ToolItem> tool);

    // The list view while its scene lives, else null.
    engine::ListView* getListView() const;
    size_t getListenerCount() const { return listeners_.size(); }

private:
    bool droppedOnBar(const engine::Node& copy) const;
    static void tellNothingHappens();
    // Whether a world point is on a tool's picture: where a press on the bar takes the tool.
    static bool isInside(const engine::Node& picture, engine::Vec2 world);
    struct Cell;

    // The listener passes. Each returns true when a listener took the request.
    bool offerZoomZone(const std::string& zoneId);
    bool offerTool(engine::Node* node, const std::string& toolId);

    bool onPress(const std::shared_ptr<Cell>& cell, engine::Touch* touch);
    void onMove(const std::shared_ptr<Cell>& cell, engine::Touch* touch);
    void onRelease(const std::shared_ptr<Cell>& cell);
    void onCancel(const std::shared_ptr<Cell>& cell);
    void removeCopies();

    std::weak_ptr<engine::ListView> listView_;
    std::vector<std::weak_ptr<IListenerListTools>> listeners_;
    // The copies made by builds so far, so that a rebuild can take them out of the container.
    std::vector<std::weak_ptr<engine::Node>> copies_;
};
