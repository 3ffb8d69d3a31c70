// "click_and_open_node": the zone's window shows a message and a button. Pressing the button plays an
// animation in the window; at its last frame chosen nodes appear or disappear, in the window and in the room
// alike, and the zone is solved. The window opens at every tap, solved or not, with the button active; the
// room nodes change only at the animation's end, not at later visits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "windows/IFIeildInitializer.h"

struct ClickAndOpenNodeDesc {
    std::string text;                         // text key of the message
    std::string messagePath;                  // the node in the window whose child "txt" shows it
    std::string buttonPath;                   // the button in the window
    std::string animation;                    // layout played in the window when the button is pressed
    std::vector<std::string> visibleNodes;    // shown at the animation's end
    std::vector<std::string> invisibleNodes;  // hidden at the animation's end
};

// Must be shared-owned: the button holds it weakly.
class FieldInitializerStrategyClickAndOpenNode
    : public IFIeildInitializer,
      public std::enable_shared_from_this<FieldInitializerStrategyClickAndOpenNode> {
public:
    static constexpr float kMessageMargin = 20.f;
    static constexpr float kMessageHeightFactor = 2.f;

    // locationLayer: the room layer, watched (the nodes found under it change too).
    FieldInitializerStrategyClickAndOpenNode(std::string zoneId, ClickAndOpenNodeDesc desc,
                                             std::weak_ptr<engine::Node> locationLayer);
    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}

private:
    std::string zoneId_;
    ClickAndOpenNodeDesc desc_;
    std::weak_ptr<engine::Node> locationLayer_;
    std::weak_ptr<engine::Node> playing_;  // the animation while it plays: a second press waits for it
};

class StrategyClickAndOpenNode : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerStrategyClickAndOpenNodeTag";

    StrategyClickAndOpenNode(std::string zoneId, ClickAndOpenNodeDesc desc);
    void initZoomZone(engine::Node* zoneNode) override;
    // A fresh initializer at every tap, then the window opens.
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

private:
    std::string zoneId_;
    ClickAndOpenNodeDesc desc_;
    std::weak_ptr<engine::Node> locationLayer_;
};

// Reads the required "text", "path", "path_btn" and "path_anim" and the optional lists "visible_nodes" and
// "in_visible_nodes".
class FactoryStrategyClickAndOpenNode : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
