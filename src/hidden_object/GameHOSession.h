// The hidden-object search state of a room (HIDDEN_OBJECT). The location session creates it with the room,
// whether or not the room runs a search, with the objects drawn for this search; it is started and activated
// when the room enters the search, and deactivated when the room starts in or moves to exploration.
//
// While active, the room pans and pinches; the panel "interface_ho" shows the silhouettes of up to five
// objects still to find, and a found object's cell goes to the next silhouette waiting. Each found object is
// stored at once (room id + "ho_found_" + its name), so a search left or quit half-way resumes with the
// found objects gone; the last one found reports HIDDEN_OBJECT to the listener (the location session), once.
//
// Must be shared-owned (the objects and the hint hold it weakly). The nodes it is given are the scene's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LocationData.h"
#include "hidden_object/IListenerSearchObject.h"
#include "location/IGameSession.h"
#include "location/IListenerStateLocation.h"
#include "location/IStateLocation.h"

namespace engine {
class Node;
}
class PanZoomLayer;
class MessageForHint;
class InterfaceLocationPart;
class SearchObject;
class CGridSystem;

class GameHOSession : public IGameSession,
                      public IListenerSearchObject,
                      public IStateLocation,
                      public std::enable_shared_from_this<GameHOSession> {
public:
    // The pair forms given to the layer's clamped setScale: far beyond either limit.
    static constexpr float kZoomDelta = 500.0f;
    static constexpr float kUnZoomDelta = -50.0f;
    static constexpr const char* kStartHint = "HO_HINT_ON_START";
    static constexpr float kStartHintSeconds = 6.0f;
    static constexpr const char* kFoundInfix = "ho_found_";
    // The panel: one row of five cells.
    static constexpr int kPanelRows = 1;
    static constexpr int kPanelColumns = 5;
    static constexpr float kPanelScale = 0.85f;
    static constexpr int kPanelOffsetX = 50;
    static constexpr int kPanelPaddingX = 10;
    // Lifts the row off the panel's bottom edge: the cells (0.85 of the panel's height) sit in its middle,
    // where the panel's picture draws them, and a tall silhouette stays inside its cell.
    static constexpr int kPanelOffsetY = 8;

    GameHOSession(PanZoomLayer* layer, engine::Node* panel, engine::Node* roomNode,
                  std::unique_ptr<MessageForHint> messageForHint, const std::vector<HiddenObjectDesc>& drawn,
                  std::shared_ptr<IListenerStateLocation> listener,
                  std::shared_ptr<InterfaceLocationPart> hud, const std::string& roomId);
    ~GameHOSession() override;

    // The layer jumps to its maximum / minimum scale. True (also without a layer).
    bool tryZoom() override;
    bool tryUnZoom() override;
    // Shows "HO_HINT_ON_START" for 6 s and gives the hint button the search's hint. False.
    bool tryStartGameSession() override;
    // Shows the panel, releases the room for panning and pinching, lays out the objects not yet found and
    // fills the panel. A search with nothing left to find ends at once.
    void activateState() override;
    // Hides the objects (all of them once the search is complete), the panel; zooms out, holds the room.
    void deactivateState() override;
    bool tryExecuteHint() override { return false; }
    StateLocation getStateLocation() const override { return StateLocation::HIDDEN_OBJECT; }
    void onTouch(bool /*findable*/) override {}
    // An object was found: stored, counted, and the end checked.
    void onHide(const std::string& name) override;

    // The save key that says an object of this room's search was found.
    static std::string foundKey(const std::string& roomId, const std::string& objectName);

    const std::vector<HiddenObjectDesc>& getDrawn() const { return drawn_; }
    const std::vector<std::shared_ptr<SearchObject>>& getObjects() const { return objects_; }
    const std::shared_ptr<CGridSystem>& getGrid() const { return grid_; }
    int getRemaining() const { return remaining_; }
    const MessageForHint* getMessageForHint() const { return messageForHint_.get(); }

private:
    void checkEnd();
    bool isComplete() const;

    std::unique_ptr<MessageForHint> messageForHint_;
    PanZoomLayer* layer_;
    std::vector<HiddenObjectDesc> drawn_;
    std::vector<std::shared_ptr<SearchObject>> objects_;
    engine::Node* panel_;
    engine::Node* roomNode_;
    std::shared_ptr<CGridSystem> grid_;
    int32_t remaining_ = 0;
    bool reported_ = false;
    std::weak_ptr<IListenerStateLocation> listener_;
    std::shared_ptr<InterfaceLocationPart> hud_;
    std::string roomId_;
};
