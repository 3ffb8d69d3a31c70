/*
 * Builds the scene graph for the current room and hands it to LocationDesc to fill. init() resets
 * shared window state, looks up the room by the user's current location, hangs the pan-and-zoom
 * layer under the root, and starts the tick last. The layer's size and bounds come from the root,
 * so the root must be sized before them.
 */
#include "location/GameScene.h"

#include "app/DesignSettings.h"
#include "app/GlobalTimer.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/app/Device.h"
#include "engine/app/Log.h"
#include "engine/layout/LayoutReader.h"
#include "hints/ZoomZoneState.h"
#include "location/PanZoomLayer.h"
#include "windows/CacheWindow.h"

namespace {
// The room may be pinched up to 2.5 x 0.9 x 0.67 = 1.5075 (single precision).
constexpr float kMaxScaleFactor1 = 0.9f;
constexpr float kMaxScaleFactor2 = 0.67f;
}  // namespace

std::shared_ptr<engine::Scene> GameScene::createScene() {
    return DesignSettings::createSceneWithLayer(create());
}

std::shared_ptr<GameScene> GameScene::create() {
    auto layer = std::make_shared<GameScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameScene::init() {
    std::shared_ptr<engine::Node> root = engine::LayoutReader::createNode(kRootLayout);
    if (!root) {
        // Logged by the reader; the room is still shown, in a frame of the design's size.
        root = engine::Node::create();
        // The pan-and-zoom layer and its bounds take their size from this node further down.
        root->setContentSize(engine::Size{DesignSettings::getWidth(), DesignSettings::getHeight()});
    }
    engine::Device::setKeepScreenOn(false);
    CacheWindow::Instance().setOpen(false);
    ZoomZoneState::Instance().resetWindowState();

    const ServiceProvider& services = ServiceProvider::getInstance();
    const std::string roomId =
        services.getUserService() ? services.getUserService()->getCurrentLocationID() : "";
    locationDesc_ = std::make_shared<LocationDesc>(DataGame::Instance().getLocationDataByID(roomId));

    addChild(root);
    // The local shared pointer ends with init(), so root_ stays valid only while the node tree
    // holds the node.
    root_ = root.get();

    auto panZoom = PanZoomLayer::create();
    float maxScale = panZoom->GetMaxScale() * kMaxScaleFactor1;
    maxScale *= kMaxScaleFactor2;
    panZoom->SetMaxScale(maxScale);
    root->addChild(panZoom);
    const engine::Size size = root->getContentSize();
    panZoom->setContentSize(size);
    // A root of 1000 by 500 gives the rectangle {-1000, -500, 1000, 500}.
    panZoom->SetPanBoundsRect(engine::Rect{-size.width, -size.height, size.width, size.height});
    panZoomLayer_ = panZoom.get();

    // The layer must already hang under the root: GameSession::sceneRoot() climbs two parents up
    // from the room node.
    locationDesc_->onInitLocation(root_, panZoomLayer_);

    schedule([](float) { GlobalTimer::Instance().onTick(); }, kTickSeconds, kTickKey);
    if (auto ads = services.getAdsService()) ads->onStartScene();
    return true;
}
