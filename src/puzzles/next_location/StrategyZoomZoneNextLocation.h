// "next_location": a tap leads to another location without opening the window. The first time, the
// animation (a layout with a timeline) plays once over the room, and its last frame marks the zone solved
// and leads on; once solved (or without an animation), a tap leads on at once.
//
// With "through_cutscene" the way leads through the next cutscene (between the chapters of the game).
//
// A tap while the animation is still playing does nothing. An animation whose layout cannot be built is
// logged and skipped: the player goes on without it.
#pragma once

#include <memory>
#include <string>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class StrategyZoomZoneNextLocation : public IStrategyZoomZone {
public:
    static constexpr int kAnimationZOrder = 1000;

    StrategyZoomZoneNextLocation(std::string nextLocationId, std::string animationPath, std::string zoneId,
                                 bool throughCutscene = false);

    // The zone node's parent becomes the layer the animation plays in.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const std::string& getNextLocationId() const { return nextLocationId_; }
    const std::string& getAnimationPath() const { return animationPath_; }
    const std::string& getZoneId() const { return zoneId_; }

private:
    void goNext() const;
    void showOpenedIfPassed();

    std::string nextLocationId_;
    std::string animationPath_;
    std::string zoneId_;
    bool throughCutscene_;
    std::weak_ptr<engine::Node> animationLayer_;
    std::weak_ptr<engine::Node> playing_;  // the animation's node while it plays
};

// Reads the required "next_location_id" and "animation_path" (which may be empty) of the parameter element,
// and the optional "through_cutscene" ("1" or "true": go through the next cutscene).
// A missing one is a content error of the location file; the zone then does nothing.
class FactoryStrategyZoomZoneNextLocation : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
