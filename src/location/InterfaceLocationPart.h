// The on-screen controls laid over a room: menu button, hint button with its cooldown display, the two back
// buttons, the panel in which a hidden-object search lists its objects, and the game layer that holds the
// inventory bar. Built from a layout file (the room uses "common/game/interface") and added to the scene
// root by init(); shared by the location session and its state sessions for the scene's lifetime.
//
// Layout contract (node names): "interface" (game layer), "interface_1" (control layer),
// "interface_1.btn_menu", "interface_1.hint", "interface_1.txt", "interface_1.progress_hint",
// "interface_ho" (search panel), "back" and "back_duplicate". Missing nodes are skipped; a missing "back"
// leaves both back buttons alone. "back_duplicate" (top left) hides while a window is open, whose frame
// would lie under it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
class ButtonItem;
class ICommand;
class RestoreHint;

class InterfaceLocationPart {
public:
    static constexpr const char* kGameLayerName = "interface";
    static constexpr const char* kCtrlLayerName = "interface_1";
    static constexpr const char* kSearchPanelName = "interface_ho";
    static constexpr const char* kMenuButtonPath = "interface_1.btn_menu";
    static constexpr const char* kHintButtonPath = "interface_1.hint";
    static constexpr const char* kMenuButtonTitle = "menu";
    static constexpr const char* kBackButtonName = "back";
    static constexpr const char* kBackDuplicateButtonName = "back_duplicate";
    static constexpr const char* kDuplicateWatchKey = "back_duplicate_hides_under_windows";
    static constexpr int kZOrder = 1000;

    explicit InterfaceLocationPart(const std::string& layoutPath);
    ~InterfaceLocationPart();

    // Builds the HUD from the layout and adds it to root. A layout that cannot be built leaves the HUD
    // empty (every getter null).
    void init(engine::Node* root);
    // "interface" of the HUD root, or null before init().
    engine::Node* getLayerGame() const;
    // "interface_1" of the HUD root, or null before init().
    engine::Node* getLayerCtrl() const;
    // The search panel "interface_ho", or null.
    engine::Node* getInterface() const { return searchPanel_; }
    // The hint button's position, (0, 0) while no hint button is bound.
    engine::Vec2 getPosHint() const;
    // The command of the hint restorer and of the hint button.
    void setCommandHint(std::shared_ptr<ICommand> command);
    // Removes the HUD root from its parent, with cleanup.
    void removeFromParent();

    engine::Node* getRoot() const { return root_; }
    const std::shared_ptr<RestoreHint>& getRestoreHint() const { return restoreHint_; }

private:
    void initBackButtons();

    std::string layoutPath_;
    engine::Node* searchPanel_ = nullptr;
    engine::Node* root_ = nullptr;
    std::shared_ptr<ButtonItem> hintButton_;
    std::shared_ptr<ButtonItem> menuButton_;
    std::shared_ptr<RestoreHint> restoreHint_;
};
