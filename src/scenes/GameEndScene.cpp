/*
 * Builds the shared end frame and lets a strategy made by name set up its content node; if either
 * is missing the set-up is skipped, yet the scene opens and the ads service is told.
 */
#include "scenes/GameEndScene.h"

#include "app/DesignSettings.h"
#include "app/ServiceProvider.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "scenes/EndSceneFrame.h"

std::shared_ptr<engine::Scene> GameEndScene::createScene() {
    return DesignSettings::createSceneWithLayer(create());
}

std::shared_ptr<GameEndScene> GameEndScene::create() {
    auto layer = std::make_shared<GameEndScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool GameEndScene::init() {
    engine::Node* content = EndSceneFrame::build(this);
    strategy_ = PoolStrategyZoomZone::Instance().createStrategyByName(kStrategyName, "", nullptr);
    if (strategy_ && content) strategy_->initZoomZone(content);
    ServiceProvider::getInstance().getAdsService()->onStartGameEndScene();
    return true;
}
