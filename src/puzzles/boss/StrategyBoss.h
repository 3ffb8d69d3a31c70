// "boss": a zone that is a fight. While the boss lives the room starts in its MONSTER state, the zone's
// button (moved to the screen's top right) counts down once a second, the boss window is open and the
// monster plays in the room; the right tool released on the window kills the boss for good (a save key
// under the zone id), running out of time loses the game.
//
// initZoomZone builds the fight for this visit (the boss window and its FieldInitializerBoss, registered
// with the global timer) and opens it; a boss killed before only shows what its steps left behind and tells
// the registry that no boss is present. The strategy owns the window of the visit; reset() (the room's scene
// going) closes and drops it, and with it the countdown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class ZoomZoneModal;
class FieldInitializerBoss;

class StrategyBoss : public IStrategyZoomZone {
public:
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;
    static constexpr const char* kInitializerTag = "FieldInitializerBoss";
    // The button sits this many of its own sizes in from the visible screen's top right corner.
    static constexpr float kButtonInsetSizes = 6.0f;
    static constexpr int kDefaultCountdown = 100;

    StrategyBoss(std::string zoneId, std::string animationPath, int countdown, Steps steps,
                 std::string windowPath, std::string sound);

    void initZoomZone(engine::Node* button) override;
    // Boss dead: tells the registry's boss listeners. Boss alive (its window closed by the player): opens
    // the window again, so the fight can go on while the countdown runs.
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}
    TypeStrategy getTypeStrategy() const override { return TypeStrategy::BOSS; }
    // Closes and drops the window of the visit, and stops its countdown.
    void reset() override;

    // The boss window of this visit, or null (boss already dead, or not set up).
    const std::shared_ptr<ZoomZoneModal>& getWindow() const { return window_; }
    int getCountdown() const { return countdown_; }
    const Steps& getSteps() const { return steps_; }

private:
    std::string animationPath_;
    int countdown_;
    std::shared_ptr<ZoomZoneModal> window_;
    Steps steps_;
    std::string zoneId_;
    std::string windowPath_;
    std::string sound_;
    std::weak_ptr<FieldInitializerBoss> fight_;
};

// Reads the parameter element: the required "animation_path", "time" (a countdown of 100 when it holds no
// number) and "path_to_modal", the optional "sound", and the steps ("dependency" children). A boss without
// a step could never be killed: that is a content error too.
class FactoryStrategyBoss : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
