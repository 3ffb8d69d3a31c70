/*
 * Builds a pan-and-zoom frame for the end scenes and returns the node they fill. The sound, screen
 * and window resets come before the layout check, so they happen even when null is returned.
 */
#include "scenes/EndSceneFrame.h"

#include "app/ServiceProvider.h"
#include "engine/app/Device.h"
#include "engine/layout/LayoutReader.h"
#include "location/PanZoomLayer.h"
#include "windows/CacheWindow.h"

namespace {
// As in a room: the picture may be pinched up to 2.5 x 0.9 x 0.67 (single precision).
constexpr float kMaxScaleFactor = 0.9f * 0.67f;
}  // namespace

engine::Node* EndSceneFrame::build(engine::Node* layer) {
    std::shared_ptr<engine::Node> root = engine::LayoutReader::createNode(kRootLayout);
    ServiceProvider::getInstance().getSoundService()->stopAll();
    engine::Device::setKeepScreenOn(false);
    CacheWindow::Instance().setOpen(false);
    if (!root) return nullptr;
    layer->addChild(root);

    auto panZoom = PanZoomLayer::create();
    // Scales the layer's own limit: 2.5 becomes 2.5 * 0.603, about 1.51.
    panZoom->SetMaxScale(panZoom->GetMaxScale() * kMaxScaleFactor);
    root->addChild(panZoom);
    const engine::Size size = root->getContentSize();
    panZoom->setContentSize(size);
    panZoom->SetPanBoundsRect(engine::Rect{-size.width, -size.height, size.width, size.height});

    std::shared_ptr<engine::Node> content = engine::LayoutReader::createNode(kContentLayout);
    if (!content) return nullptr;
    panZoom->addChild(content);
    // The tree owns the node; the caller gets a plain pointer, valid while the node stays there.
    return content.get();
}
