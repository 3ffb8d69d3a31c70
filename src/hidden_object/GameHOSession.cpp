#include "hidden_object/GameHOSession.h"

#include "app/ServiceProvider.h"
#include "engine/core/Node.h"
#include "hints/MessageForHint.h"
#include "location/GameSession.h"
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
      listener_(listener),
      hud_(std::move(hud)),
      roomId_(roomId) {}

GameHOSession::~GameHOSession() = default;

bool GameHOSession::tryZoom() {
    if (layer_) layer_->setScale(layer_->GetMaxScale(), kZoomDelta);
    return true;
}

bool GameHOSession::tryUnZoom() {
    if (layer_) layer_->setScale(layer_->GetMinScale(), kUnZoomDelta);
    return true;
}

bool GameHOSession::tryStartGameSession() {
    return false;
}

void GameHOSession::activateState() {
    // Nothing can be found yet, so the search is over as soon as it begins (see the header).
    if (std::shared_ptr<IListenerStateLocation> listener = listener_.lock())
        listener->onEndStateLocation(StateLocation::HIDDEN_OBJECT);
}

void GameHOSession::deactivateState() {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (db && roomNode_ && db->getBooleanByKey(roomId_ + GameSession::kHoModeSuffix)) {
        for (const HiddenObjectDesc& object : drawn_)
            if (engine::Node* node = roomNode_->getChildByName(object.name)) node->setVisible(false);
    }
    if (panel_) panel_->setVisible(false);
    tryUnZoom();
    if (layer_) layer_->Holding();
}
