#include "app/DesignSettings.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

float DesignSettings::getSceneOffsetX() {
    const engine::View* view = engine::Director::instance().getOpenGLView();
    if (!view) return 0.0f;
    const engine::Size frame = view->getFrameSize();
    if (!(frame.height > 0.0f)) return 0.0f;
    // The visible width is W x 768 / H; a frame taller than 4:3 still shows the minimum width.
    const float visibleWidth = std::max(frame.width * getHeight() / frame.height, getMinimumVisibleWidth());
    return (visibleWidth - getWidth()) * 0.5f;
}

float DesignSettings::getOffsetX() {
    const float offset = getSceneOffsetX();
    return offset > 0.0f ? offset : -offset;
}

std::shared_ptr<engine::Scene> DesignSettings::createSceneWithLayer(
    const std::shared_ptr<engine::Node>& layer) {
    auto scene = engine::Scene::create();
    if (!layer) return scene;
    scene->addChild(layer);
    float applied = getSceneOffsetX();
    layer->setPosition(layer->getPosition().x + applied, layer->getPosition().y);
    // A resized window centres the layer again: it moves by the change of the offset, so whatever the
    // scene did to the layer's position since stays.
    std::weak_ptr<engine::Node> weakLayer = layer;
    scene->setOnViewResized([weakLayer, applied]() mutable {
        std::shared_ptr<engine::Node> shifted = weakLayer.lock();
        if (!shifted) return;
        const float offset = getSceneOffsetX();
        shifted->setPosition(shifted->getPosition().x + offset - applied, shifted->getPosition().y);
        applied = offset;
    });
    return scene;
}
