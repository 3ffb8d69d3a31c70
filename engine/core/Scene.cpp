/*
 * Gives scenes and layers the Director's window size as they are built; a view resize reaches the
 * scene's own callback first, then the base Node handling.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    Director& d = Director::instance();
    setContentSize(d.getWinSize());
}

void Scene::onViewResized() {
    if (onViewResized_) onViewResized_();
    Node::onViewResized();
}

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() { setContentSize(Director::instance().getWinSize()); }

}  // namespace engine
