// The zoom button of a room ("zoom_btn" of the scene root): it zooms the view fully in or out through the
// session, and swaps its textures accordingly. Registered for the HIDDEN_OBJECT state only, so it shows
// during a search. The session is held weakly: a press after it has gone does nothing.
#pragma once

#include <memory>

#include "location/IComponent.h"
#include "location/IGameSession.h"

namespace engine {
class Button;
}

class ComponentZoom : public IComponent, public std::enable_shared_from_this<ComponentZoom> {
public:
    static constexpr const char* kButtonName = "zoom_btn";
    static constexpr int kZOrder = 100;
    static constexpr const char* kZoomNormal = "common/button_zoom.png";
    static constexpr const char* kZoomPressed = "common/button_zoom_click.png";
    static constexpr const char* kUnZoomNormal = "common/button_antizoom.png";
    static constexpr const char* kUnZoomPressed = "common/button_antizoom_click.png";

    explicit ComponentZoom(std::shared_ptr<IGameSession> session);

    // Finds "zoom_btn" under root; a root without it leaves the component without a button.
    void init(engine::Node* root) override;
    void activate() override;
    void deActivate() override;

    bool isZoomed() const { return zoomed_; }
    engine::Button* getButton() const { return button_; }

private:
    void updateTextures();
    void onPress();

    std::weak_ptr<IGameSession> session_;
    bool zoomed_ = false;
    engine::Button* button_ = nullptr;  // the scene's node, while the scene lives
};
