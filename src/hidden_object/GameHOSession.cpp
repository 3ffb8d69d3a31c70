/*
 * Runs a room's search from the drawn objects to the report that it ended. activateState() lays
 * out a new grid, queues the silhouettes of the objects still to find and counts them in
 * remaining_; each onHide() saves one find and lowers the count, and checkEnd() reports at zero.
 * deactivateState() empties the queue, hides the objects and holds the layer again.
 */
#include "hidden_object/GameHOSession.h"

#include <cassert>

#include "app/ServiceProvider.h"
#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "hidden_object/CGridSystem.h"
#include "hidden_object/CommandHintHo.h"
#include "hidden_object/SearchObject.h"
#include "hints/MessageForHint.h"
#include "location/GameSession.h"
#include "location/InterfaceLocationPart.h"
#include "location/PanZoomLayer.h"

GameHOSession::GameHOSession(PanZoomLayer* layer, engine::Node* panel, engine::Node* roomNode,
                             std::unique_ptr<MessageForHint> messageForHint,
                             const std::vector<HiddenObjectDesc>& drawn,
                             std::shared_ptr<IListenerStateLocation> listener,
                             std::shared_ptr<InterfaceLocationPart> hud, const std::string& roomId)
    : messageForHint_(std::move(messageForHint)),
      layer_(layer),
      drawn_(drawn),
      panel_(panel),
      roomNode_(roomNode),
      grid_(std::make_shared<CGridSystem>()),
      listener_(listener),
      hud_(std::move(hud)),
      roomId_(roomId) {
    objects_.reserve(drawn_.size());
    for (const HiddenObjectDesc& desc : drawn_) objects_.push_back(std::make_shared<SearchObject>(desc));
}

GameHOSession::~GameHOSession() = default;

std::string GameHOSession::foundKey(const std::string& roomId, const std::string& objectName) {
    return roomId + kFoundInfix + objectName;
}

// Reads the room's saved search flag, not remaining_, so it also answers for a search that never
// ran in this scene. Without a save service it is false.
bool GameHOSession::isComplete() const {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(roomId_ + GameSession::kHoModeSuffix);
}

bool GameHOSession::tryZoom() {
    if (layer_) layer_->setScale(layer_->GetMaxScale(), kZoomDelta);
    return true;
}

bool GameHOSession::tryUnZoom() {
    if (layer_) layer_->setScale(layer_->GetMinScale(), kUnZoomDelta);
    return true;
}

bool GameHOSession::tryStartGameSession() {
    std::shared_ptr<GameHOSession> self = weak_from_this().lock();
    assert(self && "a GameHOSession must be held by a shared pointer before it starts");
    if (std::shared_ptr<IServiceHint> hints = ServiceProvider::getInstance().getHintService())
        hints->showHintWithTime(kStartHint, layer_ ? layer_->getParent() : nullptr, kStartHintSeconds);
    // The command shares the objects but holds the session weakly, so the hint button does not
    // keep the session alive.
    if (hud_) hud_->setCommandHint(std::make_shared<CommandHintHo>(roomNode_, objects_, self));
    return false;
}

void GameHOSession::activateState() {
    if (panel_) panel_->setVisible(true);
    // A fresh set of cells for every activation: a room may enter its search more than once (after a boss).
    grid_ = std::make_shared<CGridSystem>();
    grid_->buildCountRow(kPanelRows);
    grid_->buildCountColumn(kPanelColumns);
    grid_->setScale(kPanelScale);
    grid_->setOffsetX(kPanelOffsetX);
    grid_->setPaddingX(kPanelPaddingX);
    grid_->setOffsetY(kPanelOffsetY);
    grid_->setPaddingY(0);
    grid_->setMarginX(0);
    grid_->setMarginY(0);
    grid_->buildLayer(panel_);
    grid_->build(true, false);
    if (layer_) layer_->UnHolding();

    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    std::shared_ptr<GameHOSession> self = weak_from_this().lock();
    remaining_ = 0;
    for (const std::shared_ptr<SearchObject>& object : objects_) {
        // An object the room lacks (the checker reports it) is left out rather than keep the search open.
        if (!object->getNode() && !object->init(roomNode_, panel_, grid_, PICTURE)) continue;
        // An object set up in an earlier activation skips init() above, so its silhouette still
        // has to be pointed at the new grid.
        object->getEqualSprite()->attachDescriber(grid_);
        // Keeps a second activation from adding the session on top of its earlier registration:
        // remaining_ must drop by exactly one per find.
        object->clearListeners();
        if (db && db->getBooleanByKey(foundKey(roomId_, object->getHiddenObjectDesc().name))) {
            object->hideifNotNull();  // found in an earlier visit
            continue;
        }
        grid_->addInterfaceSpriteToQueue(object->getEqualSprite());
        if (self) object->addListener(self);
        ++remaining_;
    }
    // Called only once the queue is complete. With seven objects, one of them found earlier, six
    // are queued: five take the cells, one waits, and remaining_ is 6.
    grid_->init();
    checkEnd();
}

void GameHOSession::onHide(const std::string& name) {
    // Saved before the count can end the search, so the last find is already stored when the
    // listener hears of the end.
    if (std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService())
        db->setBooleanByKey(foundKey(roomId_, name), true);
    --remaining_;
    checkEnd();
}

void GameHOSession::checkEnd() {
    // The end is reported once per session object. If the listener is gone, reported_ stays false.
    if (remaining_ > 0 || reported_) return;
    std::shared_ptr<IListenerStateLocation> listener = listener_.lock();
    if (!listener) return;
    reported_ = true;
    listener->onEndStateLocation(StateLocation::HIDDEN_OBJECT);
}

void GameHOSession::deactivateState() {
    if (isComplete()) {
        // Every object of the search goes, even when the search never ran in this scene.
        for (const std::shared_ptr<SearchObject>& object : objects_)
            if (!object->getNode()) object->init(roomNode_, panel_, grid_, PICTURE);
    }
    // With the queue empty, a fade still running frees its cell without bringing up another
    // silhouette. The grid made in the constructor lets this run before any activation.
    grid_->clear();
    for (const std::shared_ptr<SearchObject>& object : objects_) object->hideifNotNull();
    if (panel_) panel_->setVisible(false);
    tryUnZoom();
    if (layer_) layer_->Holding();
}
