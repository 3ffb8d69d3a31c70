// The hidden-object search state of a room (HIDDEN_OBJECT), as the location session drives it: created
// with the room at start, whether or not the room runs a search; started and activated when the room
// enters the search; deactivated when the room starts in or moves to exploration. Must be shared-owned.
//
// Present today: the zoom operations on the pan-and-zoom layer, and the tear-down (the drawn objects'
// nodes are hidden in the room once the room's search is complete, the panel is hidden, the view zoomed
// out and held).
//
// Not there yet: the search itself. There are no hit buttons over the objects, no silhouettes in the panel,
// no object grid, no "HO_HINT_ON_START" message and no CommandHintHo on the hint button. So that a room
// with a search does not lock the player in a state that cannot be finished, activateState() reports the
// end of the search to the location session at once, exactly as a search with nothing left to find does:
// the room stores its search as done, shows its after-search nodes, hands out the award and goes on to
// exploration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LocationData.h"
#include "location/IGameSession.h"
#include "location/IListenerStateLocation.h"
#include "location/IStateLocation.h"

namespace engine {
class Node;
}
class PanZoomLayer;
class MessageForHint;
class InterfaceLocationPart;

class GameHOSession : public IGameSession,
                      public IStateLocation,
                      public std::enable_shared_from_this<GameHOSession> {
public:
    // The pair forms given to the layer's clamped setScale: far beyond either limit.
    static constexpr float kZoomDelta = 500.0f;
    static constexpr float kUnZoomDelta = -50.0f;

    GameHOSession(PanZoomLayer* layer, engine::Node* panel, engine::Node* roomNode,
                  std::unique_ptr<MessageForHint> messageForHint, const std::vector<HiddenObjectDesc>& drawn,
                  std::shared_ptr<IListenerStateLocation> listener,
                  std::shared_ptr<InterfaceLocationPart> hud, const std::string& roomId);
    ~GameHOSession() override;

    // The layer jumps to its maximum / minimum scale. True (also without a layer).
    bool tryZoom() override;
    bool tryUnZoom() override;
    // The search's start; false, as a search's start always is.
    bool tryStartGameSession() override;
    // Reports HIDDEN_OBJECT ended to the listener at once (see above).
    void activateState() override;
    void deactivateState() override;
    bool tryExecuteHint() override { return false; }
    StateLocation getStateLocation() const override { return StateLocation::HIDDEN_OBJECT; }

    const std::vector<HiddenObjectDesc>& getDrawn() const { return drawn_; }
    const MessageForHint* getMessageForHint() const { return messageForHint_.get(); }

private:
    std::unique_ptr<MessageForHint> messageForHint_;
    PanZoomLayer* layer_;
    std::vector<HiddenObjectDesc> drawn_;
    engine::Node* panel_;
    engine::Node* roomNode_;
    std::weak_ptr<IListenerStateLocation> listener_;
    std::shared_ptr<InterfaceLocationPart> hud_;
    std::string roomId_;
};
