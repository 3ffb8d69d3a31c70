#include "app/DesignSettings.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

float DesignSettings::getSceneOffsetX() {
    const engine::View* view = engine::Director::instance().getOpenGLView();
    if (!view) return 0.0f;
    const engine::Size frame = view->getFrameSize();
    if (!(frame.height > 0.0f)) return 0.0f;
    return (frame.width * getHeight() / frame.height - getWidth()) * 0.5f;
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
    layer->setPosition(layer->getPosition().x + getSceneOffsetX(), layer->getPosition().y);
    return scene;
}
