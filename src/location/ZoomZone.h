// A tappable zone of the room that opens a close-up window through its strategy. Built by the location
// reader, it lives in the room's record for the whole process and is prepared again at every visit. It
// must be held by shared pointer before prepare().
//
// prepare() builds the zone's window for this visit (its hint initializer, the listener that dims the
// button's surroundings while it is open), sets the strategy up on the button, makes a touch that ends on the
// button open the zone, and registers the zone with the room's inventory bar (tools that open a zone ask it
// by id). A tap opens nothing while any window is open or while the zone is inactive.
#pragma once

#include <memory>
#include <string>

#include "inventory/IListenerListTools.h"
#include "location/IPreparerDesc.h"
#include "location/ZoomZoneDesc.h"
#include "puzzles/IListenerStateZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class ZoomZoneModal;
class ModalListener;

class ZoomZone : public IPreparerDesc,
                 public IListenerStateZoomZone,
                 public IListenerListTools,
                 public std::enable_shared_from_this<ZoomZone> {
public:
    explicit ZoomZone(ZoomZoneDesc&& desc);
    ~ZoomZone() override;

    void prepare(engine::Node* node) override;
    // Taps open the window only while the zone is active.
    void onActivate() override;
    void onDeActivate() override;
    // Resets the current strategy and drops it until the next prepare().
    void reset() override;
    // kPreparatorBoss when the main strategy is a boss strategy.
    int getTypePreparator() const override;
    // Switches to the passed strategy and initialises it on the zone's node.
    void changeOnStateActive() override;
    // A zone takes no dropped tool.
    bool onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) override;
    // True when zoneId is this zone's and no window is open; the zone then tries to open.
    bool onTouchActivatorZoomZone(const std::string& zoneId) override;

    void executeOpenZoomZone();

    const std::string& getId() const { return id_; }
    const std::string& getPath() const { return path_; }
    const std::shared_ptr<IStrategyZoomZone>& getCurrentStrategy() const { return currentStrategy_; }
    const std::shared_ptr<IStrategyZoomZone>& getMainStrategy() const { return mainStrategy_; }
    const std::shared_ptr<IStrategyZoomZone>& getPassedStrategy() const { return passedStrategy_; }
    bool isActive() const { return active_; }
    engine::Node* getNode() const { return node_.lock().get(); }
    // The window built by the last prepare(), or null.
    const std::shared_ptr<ZoomZoneModal>& getWindow() const { return window_; }

private:
    std::shared_ptr<IStrategyZoomZone> currentStrategy_;  // empty until prepare()
    std::string path_;                                    // layout file of the window
    std::string id_;
    std::shared_ptr<IStrategyZoomZone> mainStrategy_;
    std::shared_ptr<IStrategyZoomZone> passedStrategy_;
    std::shared_ptr<ZoomZoneModal> window_;  // built by prepare()
    bool active_ = false;
    // The zone's button in the room layout of the scene that prepared the zone last.
    std::weak_ptr<engine::Node> node_;
    std::shared_ptr<ModalListener> windowListener_;  // dims the button's parent while the window is open
};
