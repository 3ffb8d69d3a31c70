// "play_animation_and_forever_close": to the player a plain close-up, like "simple_open"; it remembers the
// zone's node, its window and its state listener (all weakly) and stores nothing.
#pragma once

#include <memory>
#include <string>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class StrategyZoomZonePlayAnimationAndCloseForever : public IStrategyZoomZone {
public:
    explicit StrategyZoomZonePlayAnimationAndCloseForever(std::string zoneId) : zoneId_(std::move(zoneId)) {}

    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) override;

    const std::string& getZoneId() const { return zoneId_; }

private:
    std::string zoneId_;
    std::weak_ptr<engine::Node> zoneNode_;
    std::weak_ptr<IModal> window_;
    std::weak_ptr<IListenerStateZoomZone> listener_;
};

// Reads nothing from the parameter element; keeps the zone id.
class FactoryStrategyPlayAnimationAndCloseForever : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
