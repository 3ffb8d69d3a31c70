/*
 * Runs a room as a chain of states: boss first if the room has one, then an unfinished search,
 * then exploration. tryStartGameSession() builds the three state sessions and starts the first;
 * each later step comes through onEndStateLocation(), which stops the current session and starts
 * the next. current_ points at the running session and receives the zoom calls, while the
 * component registry is switched alongside it. Search progress is kept in the save store under
 * keys that begin with the room id.
 */
#include "location/GameSession.h"

#include <cassert>
#include <iterator>
#include <random>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "encounters/MonsterGameSession.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "hidden_object/GameHOSession.h"
#include "hints/MessageForHint.h"
#include "location/InterfaceLocationPart.h"
#include "location/PanZoomLayer.h"
#include "location/RegistryComponent.h"
#include "location/ScenarioGameSession.h"
#include "windows/FIeildInitializerClose.h"
#include "windows/ZoomZoneModal.h"

// The layer and room node are borrowed, while the record is copied, so later changes to the
// caller's record have no effect here.
GameSession::GameSession(PanZoomLayer* layer, engine::Node* roomNode,
                         std::shared_ptr<InterfaceLocationPart> hud, const LocationData& record)
    : layer_(layer), roomNode_(roomNode), hud_(std::move(hud)), record_(record) {}

GameSession::~GameSession() = default;

bool GameSession::tryZoom() {
    // Before the start there is no current session, so the answer is false and the zoom button
    // keeps its state.
    return current_ && current_->tryZoom();
}

bool GameSession::tryUnZoom() {
    return current_ && current_->tryUnZoom();
}

std::vector<HiddenObjectDesc> GameSession::drawHiddenObjects(const LocationData& record) {
    const std::vector<HiddenObjectDesc>& all = record.hiddenObjects;
    // Both sides are widened to a signed type, because comparing with the unsigned size directly
    // would turn a negative count into a huge one. A count of -1 with 5 objects goes on to the
    // loop, which draws nothing.
    if (static_cast<int64_t>(record.availableCount) >= static_cast<int64_t>(all.size())) return all;

    std::vector<std::string> pool;
    pool.reserve(all.size());
    for (const HiddenObjectDesc& object : all) pool.push_back(object.name);
    std::vector<std::string> names;
    for (int32_t i = 0; i < record.availableCount && !pool.empty(); ++i) {
        // Both bounds are inclusive, hence size - 1; the loop condition keeps the pool from being
        // empty, where that would wrap round.
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        const size_t index = pick(engine::randomEngine());
        names.push_back(pool[index]);
        // Removing the picked entry prevents a second pick of it. From a, b, c, d with a count of
        // 2, index 1 takes b and leaves a, c, d; index 2 then takes d.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    std::vector<HiddenObjectDesc> drawn;
    for (const std::string& name : names)
        for (const HiddenObjectDesc& object : all)
            if (object.name == name) {
                // The first object with the name is taken, so names must be unique within a room.
                drawn.push_back(object);
                break;
            }
    return drawn;
}

std::vector<HiddenObjectDesc> GameSession::drawForThisVisit() const {
    const std::vector<HiddenObjectDesc>& all = record_.hiddenObjects;
    // When the whole list is searched there is nothing random to remember, so no draw is stored.
    if (static_cast<int64_t>(record_.availableCount) >= static_cast<int64_t>(all.size())) return all;
    // A search drawn in an earlier visit keeps its objects, so that what was found stays found and the rest
    // stays to find. A stored draw that no longer fits the room (its content changed) is drawn again.
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    const std::string drawnKey = record_.id + kHoDrawnSuffix;
    if (db) {
        std::vector<std::string> stored;
        Utility::split(db->getStringByKey(drawnKey), kDrawnSeparator, std::back_inserter(stored));
        std::vector<HiddenObjectDesc> drawn;
        for (const std::string& name : stored)
            for (const HiddenObjectDesc& object : all)
                if (object.name == name) {
                    drawn.push_back(object);
                    break;
                }
        // With a count of 3 and "key|cup|hat" stored, a record that lost hat yields 2 objects for
        // 3 names and is drawn again. A count raised to 4 fails the last test.
        if (!drawn.empty() && drawn.size() == stored.size() &&
            static_cast<int64_t>(drawn.size()) == static_cast<int64_t>(record_.availableCount))
            return drawn;
    }
    std::vector<HiddenObjectDesc> drawn = drawHiddenObjects(record_);
    std::string joined;
    for (const HiddenObjectDesc& object : drawn) {
        if (!joined.empty()) joined += kDrawnSeparator;
        joined += object.name;
    }
    if (db) db->setStringByKey(drawnKey, joined);
    return drawn;
}

bool GameSession::isHoDone() const {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Without a save store the search counts as not done.
    return db && db->getBooleanByKey(record_.id + kHoModeSuffix);
}

bool GameSession::hasSearch() const {
    return !record_.hiddenObjects.empty();
}

engine::Node* GameSession::sceneRoot() const {
    engine::Node* parent = roomNode_ ? roomNode_->getParent() : nullptr;
    // Goes from the room node to its parent and on to the grandparent; null if either link is
    // missing.
    return parent ? parent->getParent() : nullptr;
}

void GameSession::showAfterSearchNodes() {
    Utility::setVisibility(record_.visibleAfterHoItems, roomNode_, true);
}

void GameSession::enterHiddenObject() {
    // Selects the search and its components but does not start it: the caller still has to call
    // tryStartGameSession() and activateState().
    current_ = hoSession_;
    RegistryComponent::Instance().activateState(StateLocation::HIDDEN_OBJECT);
}

void GameSession::enterScenario() {
    current_ = scenarioSession_;
    // Done on every entry to exploration, so a later visit after a finished search shows these
    // nodes too.
    showAfterSearchNodes();
    if (layer_) layer_->Holding();
    RegistryComponent::Instance().activateState(StateLocation::SCENARIO);
}

const std::shared_ptr<ZoomZoneModal>& GameSession::ensureAwardWindow() {
    // Built on first demand, because a search that ends during the start needs the window before
    // tryStartGameSession() reaches its own call.
    if (!awardWindow_) {
        awardWindow_ = std::make_shared<ZoomZoneModal>(kAwardLayout, std::string(), TypeStrategy::COMMON);
        awardWindow_->setCurrentLayer(sceneRoot());
    }
    return awardWindow_;
}

bool GameSession::tryStartGameSession() {
    // lock() gives null when no shared pointer owns the session, where shared_from_this() would
    // throw. Builds without assert therefore reach the log and return false.
    std::shared_ptr<GameSession> self = weak_from_this().lock();
    assert(self && "a GameSession must be held by a shared pointer before it starts");
    if (!self) {
        engine::log("room \"%s\": its session is not shared-owned and cannot start", record_.id.c_str());
        return false;
    }
    RegistryComponent& registry = RegistryComponent::Instance();
    // The registry outlives the room, so the flag is cleared before the boss session starts; the
    // check at the end then does not read a value left by another room.
    registry.setBossPresent(false);

    std::vector<HiddenObjectDesc> drawn = drawForThisVisit();
    engine::Node* gameLayer = hud_ ? hud_->getLayerGame() : nullptr;

    monsterSession_ = std::make_shared<MonsterGameSession>(gameLayer, roomNode_, record_.items, hud_, self);
    registry.addListenerBossStrategy(monsterSession_);
    hoSession_ = std::make_shared<GameHOSession>(
        layer_, hud_ ? hud_->getInterface() : nullptr, roomNode_,
        std::make_unique<MessageForHint>(hud_ ? hud_->getPosHint() : engine::Vec2{}), drawn, self, hud_,
        record_.id);
    scenarioSession_ = std::make_shared<ScenarioGameSession>(gameLayer, roomNode_, record_.items, hud_);
    current_ = scenarioSession_;

    bool bossZone = false;
    for (const LocationItem& item : record_.items)
        if (item.getTypePreparator() == IPreparerDesc::kPreparatorBoss) bossZone = true;
    StateLocation first = StateLocation::SCENARIO;
    // A boss takes precedence over a search; the search gets its turn when MONSTER ends.
    if (bossZone) {
        first = StateLocation::MONSTER;
        current_ = monsterSession_;
        registry.activateState(StateLocation::MONSTER);
    } else if (hasSearch() && !isHoDone()) {
        first = StateLocation::HIDDEN_OBJECT;
        enterHiddenObject();
    } else {
        current_ = scenarioSession_;
        // The search session is built even when its search is done or absent, so it is told to
        // stand down before exploration takes over.
        hoSession_->deactivateState();
        enterScenario();
    }

    // Held for the two calls: the state may end, and current change, while it is being activated.
    std::shared_ptr<IGameSession> starting = current_;
    starting->tryStartGameSession();
    starting->activateState();

    // Does nothing if the search already ended within the two calls above and built the window.
    ensureAwardWindow();

    // The record has a boss item but the start left the flag false, so the boss state is ended
    // here and the room moves on to its search or exploration instead of waiting for a fight.
    if (first == StateLocation::MONSTER && !registry.isBossPresent())
        onEndStateLocation(StateLocation::MONSTER);
    return true;
}

void GameSession::onEndStateLocation(StateLocation ended) {
    if (!scenarioSession_) return;  // not started: there is no state to leave
    // The local copy keeps the session alive through the call even if current_ is reassigned
    // meanwhile.
    if (std::shared_ptr<IGameSession> ending = current_) ending->deactivateState();
    // The registry first gets the ended state; enterHiddenObject() or enterScenario() below then
    // switches it to the next one.
    RegistryComponent::Instance().activateState(ended);

    switch (ended) {
        case StateLocation::SCENARIO:
            // Exploration is the last state, so nothing follows it.
            return;
        case StateLocation::HIDDEN_OBJECT: {
            // From here on isHoDone() is true, so later visits skip the search.
            if (std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService())
                db->setBooleanByKey(record_.id + kHoModeSuffix, true);
            enterScenario();
            // enterScenario() has just set current_, so this is the exploration session, entered
            // but not yet started.
            std::shared_ptr<IGameSession> next = current_;
            // A room without a reward tool skips the window and starts exploration at once.
            if (!record_.hoToolId.empty()) {
                // The award is handed out now, in the same frame (and so the same saved transaction) as the
                // search's end: whatever the player does while the award window is open (go back, go to the
                // menu, quit), the award is kept. The window only shows it; its OK starts exploration.
                if (auto tools = ServiceProvider::getInstance().getToolService())
                    if (!tools->wasFound(record_.hoToolId)) tools->onFound(record_.hoToolId);
                const std::shared_ptr<ZoomZoneModal>& award = ensureAwardWindow();
                // Set before opening, since it carries the picture, the tool id and the session
                // that waits for the window.
                award->setFieldInitializerByTag(
                    std::make_shared<FIeildInitializerClose>(record_.hoImage, record_.hoToolId, award, next),
                    kAwardInitializerTag);
                // Returning leaves exploration unstarted while the window is up; going on would
                // run it behind the window.
                if (award->tryOpen()) return;
                // The award window could not open (another window is up): go on rather than leave the room
                // without a running state.
                engine::log("room \"%s\": the award window cannot open; exploration starts at once",
                            record_.id.c_str());
            }
            next->tryStartGameSession();
            next->activateState();
            return;
        }
        case StateLocation::MONSTER: {
            // The same choice as at the start, minus the boss: an unfinished search comes next,
            // otherwise exploration.
            if (hasSearch() && !isHoDone()) {
                enterHiddenObject();
            } else {
                current_ = scenarioSession_;
                if (hoSession_) hoSession_->deactivateState();
                enterScenario();
            }
            std::shared_ptr<IGameSession> next = current_;
            next->tryStartGameSession();
            next->activateState();
            return;
        }
    }
}
