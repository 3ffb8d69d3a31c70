// "find_pair_mini_game": a zone whose window is the find-a-pair card table (MiniGameFieldInitializer,
// attached afresh at every tap). Won once, for good, under the zone id: every later visit shows the room in
// its solved look; the table is still dealt when the window opens again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class MiniGameFieldInitializer;

class StrategyFindPairMiniGame : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "StrategyFindPairMiniGame_FIELD_INITIALIZER";

    StrategyFindPairMiniGame(std::string zoneId, std::vector<std::string> shown, std::vector<std::string> hidden,
                             std::string awardToolId, std::string awardImage, std::string hintZoneId);

    void initZoomZone(engine::Node* button) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    // The table of the last tap, while its window holds it.
    std::shared_ptr<MiniGameFieldInitializer> getGame() const { return game_.lock(); }

private:
    std::weak_ptr<engine::Node> buttonParent_;
    std::string zoneId_;
    std::vector<std::string> shown_;
    std::vector<std::string> hidden_;
    std::string awardToolId_;
    std::string awardImage_;
    std::string hintZoneId_;
    std::weak_ptr<MiniGameFieldInitializer> game_;
};

// Reads the parameter element: the required "award_tool_id", "award_image" and "parent_room_id", and the
// optional path lists "closed_items" and "visible_now_item". The zone's window layout must hold the twelve
// card buttons (checked by dread check).
class FactoryStrategyFindPairMiniGame : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
