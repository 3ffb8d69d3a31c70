// The end-of-game screen, reached through the location id "end": the frame of the end scenes, whose texts
// and buttons the registry's "end_game_scene" strategy sets up. The scene holds that strategy.
#pragma once

#include <memory>

#include "engine/core/Scene.h"

class IStrategyZoomZone;

class GameEndScene : public engine::Layer {
public:
    static constexpr const char* kStrategyName = "end_game_scene";

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GameEndScene> create();
    const char* typeName() const override { return "GameEndScene"; }
    bool init();

    const std::shared_ptr<IStrategyZoomZone>& getStrategy() const { return strategy_; }

private:
    std::shared_ptr<IStrategyZoomZone> strategy_;
};
