// The fight inside the boss window. onInit hides the window's "blood", puts the monster's animation into
// the room (named "BOSS_ANIMATOIN"), starts the boss music and registers the current step's tool slot with
// the inventory bar. Every tick counts the zone button's title down; from 5 on "blood" shows, at 0 the
// window closes and the game is lost. The right tool (onStart) writes the boss's key at once, hides the
// button and parks the countdown far from 0; the kill animation's end (onEnd) takes the monster away and
// moves to the next step, and when none is left closes the window and stops the countdown.
//
// Closing the window ends the MONSTER state only once the boss is dead. Closed while the boss lives (its
// "close" button, or the countdown running out), the initializer stays on the window and on the timer: the
// countdown goes on, the monster stays, and a tap on the countdown button opens the window again.
//
// Must be shared-owned (the tool slot and the timer hold it weakly). The window is held weakly, the room
// node and the button are watched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ITimer.h"
#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"
#include "windows/IFIeildInitializer.h"

class IModal;
class ListenerListTools;

class FieldInitializerBoss : public IFIeildInitializer,
                             public IListenerAnimation,
                             public ITimer,
                             public std::enable_shared_from_this<FieldInitializerBoss> {
public:
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;
    static constexpr const char* kBloodName = "blood";
    static constexpr const char* kAnimationName = "BOSS_ANIMATOIN";
    static constexpr const char* kWindowTag = "FieldInitializerBoss";
    static constexpr int kWarningAt = 5;
    // Where the countdown is parked once the boss is hit: far from the warning and from 0.
    static constexpr int kParkedCountdown = 1000;

    FieldInitializerBoss(std::string zoneId, int countdown, std::string animationPath, Steps steps,
                         std::shared_ptr<IModal> window, engine::Node* roomNode, engine::Node* button,
                         std::string sound);

    void onInit(engine::Node* windowRoot) override;
    void onDestroy(engine::Node* root) override;
    void onTick(float elapsed) override;
    void onStart() override;
    void onEnd(engine::Node* node) override;

    void recalculateState(engine::Node* node);
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> getCurrentDependecyAndHideOther(
        engine::Node* node);

    int getCountdown() const { return countdown_; }
    bool isBossDead() const;

private:
    void releaseSlot();
    void restoreRoomMusic();

    std::weak_ptr<engine::Node> blood_;
    std::shared_ptr<ListenerListTools> slot_;
    std::string zoneId_;
    int countdown_;
    std::string animationPath_;
    std::weak_ptr<engine::Node> roomNode_;
    std::weak_ptr<IModal> window_;
    std::weak_ptr<engine::Node> button_;
    std::string sound_;
    Steps steps_;
    std::weak_ptr<engine::Node> windowRoot_;
    bool bossMusicOn_ = false;  // the boss track replaced the room's; given back exactly once
    bool lost_ = false;
};
