// The session of one room: it owns the three state sessions (exploration, hidden-object search, boss),
// chooses the state the room starts in, moves to the next state when a state session reports its end,
// stores the room's search-done flag (room id + "ho_mode"), hands out the search's reward through the award
// window, and tells the component registry which state is active.
//
// A state may end while it is being started (a boss already killed, a search with nothing to find): the
// award window exists from then on, even when that happens before the start has finished.
//
// The search's award is handed out when the search ends, in the same frame as "ho_mode": the award window
// that opens then only shows it, and exploration starts when it closes. So leaving the room, going to the
// menu or quitting while the window is open never loses the award, and it is never handed out twice. When
// the award window cannot open (another window is up), exploration starts at once.
//
// Must be shared-owned before tryStartGameSession() (the state sessions hold it weakly as their listener).
// Lives as long as the location scene; the nodes it is given are that scene's.
#pragma once

#include <memory>

#include "data/LocationData.h"
#include "location/IGameSession.h"
#include "location/IListenerStateLocation.h"

namespace engine {
class Node;
}
class PanZoomLayer;
class InterfaceLocationPart;
class ScenarioGameSession;
class GameHOSession;
class MonsterGameSession;
class ZoomZoneModal;

class GameSession : public IGameSession,
                    public IListenerStateLocation,
                    public std::enable_shared_from_this<GameSession> {
public:
    static constexpr const char* kHoModeSuffix = "ho_mode";
    // The names of the objects drawn for a search that asks for fewer than the room has, joined by '|'.
    static constexpr const char* kHoDrawnSuffix = "ho_drawn";
    static constexpr char kDrawnSeparator = '|';
    static constexpr const char* kAwardLayout = "award/MainScene";
    static constexpr const char* kAwardInitializerTag = "REWARD_FIELD_INIT";

    GameSession(PanZoomLayer* layer, engine::Node* roomNode, std::shared_ptr<InterfaceLocationPart> hud,
                const LocationData& record);
    ~GameSession() override;

    bool tryZoom() override;
    bool tryUnZoom() override;
    // Draws the search's objects, creates the state sessions, enters the first state. Always true.
    bool tryStartGameSession() override;
    void activateState() override {}
    void deactivateState() override {}
    bool tryExecuteHint() override { return false; }
    void onEndStateLocation(StateLocation ended) override;

    // The objects drawn for this room's search from hiddenObjects and availableCount: when fewer are asked
    // for than there are, that many different ones picked with the engine's shared random generator, in
    // the order drawn; otherwise all, in record order.
    static std::vector<HiddenObjectDesc> drawHiddenObjects(const LocationData& record);

    const std::shared_ptr<IGameSession>& getCurrent() const { return current_; }
    const std::shared_ptr<ScenarioGameSession>& getScenarioSession() const { return scenarioSession_; }
    const std::shared_ptr<GameHOSession>& getHoSession() const { return hoSession_; }
    const std::shared_ptr<MonsterGameSession>& getMonsterSession() const { return monsterSession_; }
    const std::shared_ptr<ZoomZoneModal>& getAwardWindow() const { return awardWindow_; }

private:
    // drawHiddenObjects, except that a draw is stored (room id + "ho_drawn") when first made and the same
    // objects are searched on every later visit.
    std::vector<HiddenObjectDesc> drawForThisVisit() const;
    bool isHoDone() const;
    bool hasSearch() const;
    void enterHiddenObject();
    // current := exploration, after-search nodes shown, layer held, SCENARIO components.
    void enterScenario();
    void showAfterSearchNodes();
    engine::Node* sceneRoot() const;
    const std::shared_ptr<ZoomZoneModal>& ensureAwardWindow();

    PanZoomLayer* layer_;
    engine::Node* roomNode_;
    std::shared_ptr<IGameSession> current_;
    std::shared_ptr<ScenarioGameSession> scenarioSession_;
    std::shared_ptr<GameHOSession> hoSession_;
    std::shared_ptr<MonsterGameSession> monsterSession_;
    std::shared_ptr<InterfaceLocationPart> hud_;
    LocationData record_;
    std::shared_ptr<ZoomZoneModal> awardWindow_;
};
