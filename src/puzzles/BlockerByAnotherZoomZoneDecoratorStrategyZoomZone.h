// A strategy that runs only once the zones it waits for are solved (their solved flag, the zone id itself
// as save key, is true). A tap on a blocked zone shows the first unmet condition's hint message for 3 s
// (nothing when it is empty) and does not reach the wrapped strategy. Every other operation goes to the
// wrapped strategy unchanged.
#pragma once

#include <memory>
#include <vector>

#include "puzzles/BlockingZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class BlockerByAnotherZoomZoneDecoratorStrategyZoomZone : public IStrategyZoomZone {
public:
    static constexpr float kHintSeconds = 3.0f;

    BlockerByAnotherZoomZoneDecoratorStrategyZoomZone(std::shared_ptr<IStrategyZoomZone> strategy,
                                                      std::vector<BlockingZoomZone> conditions);

    void initZoomZone(engine::Node* zoneNode) override;
    void initZoomZone(engine::Node* zoneNode, std::shared_ptr<IModal> window) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) override;
    TypeStrategy getTypeStrategy() const override;
    void addListenerStrategy(std::shared_ptr<IListenerStrategy> listener) override;
    void reset() override;

    const std::shared_ptr<IStrategyZoomZone>& getStrategy() const { return strategy_; }
    const std::vector<BlockingZoomZone>& getConditions() const { return conditions_; }

private:
    std::shared_ptr<IStrategyZoomZone> strategy_;
    std::vector<BlockingZoomZone> conditions_;
};
