#include "hints/RoomMessage.h"

#include "app/ServiceProvider.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "hints/IServiceHint.h"

void showRoomMessage(const std::string& message, float seconds) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return;
    // The frame lives in the scene's root, beside the room and its controls.
    engine::Node* layer = scene->getChildren().front().get();
    engine::Node* root = layer->getChildren().empty() ? layer : layer->getChildren().front().get();
    if (auto hints = ServiceProvider::getInstance().getHintService()) hints->showHintWithTime(message, root, seconds);
}
