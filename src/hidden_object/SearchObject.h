// One object of a hidden-object search: the object's node in the room, an invisible button laid over it
// (it does not swallow, so a drag that starts on it still pans the room), and its silhouette in the panel.
// A tap on the button finds the object only while its silhouette is shown in the panel; the object's
// listeners (the search session) are told when it is found.
//
// The button and the silhouette are nodes of the room and of the panel: they live as long as the scene.
// Must be shared-owned before init() (the button holds it weakly).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LocationData.h"
#include "hidden_object/CInterfaceEqualSprite.h"
#include "hidden_object/IListenerEqualsObjects.h"

namespace engine {
class Node;
class Button;
}  // namespace engine
class IDescriberGrid;
class IListenerSearchObject;

class SearchObject : public IListenerEqualsObjects, public std::enable_shared_from_this<SearchObject> {
public:
    static constexpr const char* kHitImage = "anchor.png";
    static constexpr uint8_t kHitOpacity = 1;  // practically invisible, still touchable
    static constexpr int kHitZOrder = 100;
    static constexpr const char* kHitSuffix = "_hit";  // the button's name: the object's name and this

    explicit SearchObject(const HiddenObjectDesc& desc);

    // Lays the hit button over the room node's direct child named desc.name and creates the silhouette on
    // the panel (reset: hidden, inactive, no cell). False when the room has no such child: nothing is made
    // and the object can never be found (the content checker reports such a layout).
    bool init(engine::Node* roomNode, engine::Node* panel, std::shared_ptr<IDescriberGrid> grid, int type);
    // Shown in a panel cell and not found yet.
    bool isActive() const;
    // The object is found: its button and node hidden, its silhouette leaves the panel, listeners told.
    void hide();
    // Hides the button, the node and the silhouette (without animation) of an object that has a button.
    void hideifNotNull();
    void onAppear(const std::string& name) override;
    void addListener(std::shared_ptr<IListenerSearchObject> listener);
    void clearListeners() { listeners_.clear(); }
    void notifyHide();
    void notifyTouch();
    const std::shared_ptr<CInterfaceEqualSprite>& getEqualSprite() const { return equalSprite_; }
    engine::Button* getNode() const { return hitButton_; }
    const HiddenObjectDesc& getHiddenObjectDesc() const { return desc_; }
    bool isFindable() const { return findable_; }
    void show() {}

private:
    engine::Node* objectNode() const;
    void onTap();

    HiddenObjectDesc desc_;
    std::vector<std::weak_ptr<IListenerSearchObject>> listeners_;
    bool findable_ = false;
    engine::Button* hitButton_ = nullptr;
    std::shared_ptr<CInterfaceEqualSprite> equalSprite_;
};
