// The room of the p12a_tool_puzzles pack, for the tool-puzzle variants' tests: zones made from a strategy
// type and parameter element, and a way to leave the room and come back (a new screen, the same strategy
// objects, as the game's location records keep them), so that a test sees what a revisit rebuilds from the
// save store.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/puzzles/RoomTestSupport.h"

namespace puzzle_test {

class VariantRoom : public RoomTest {
protected:
    static constexpr float kStepSeconds = 0.6f;  // anim/step lasts half a second
    static constexpr float kDoorSeconds = 1.1f;  // anim/door_open lasts one second
    static constexpr const char* kRefusal = "NO THAT IS NOT APPROPRIATE";

    VariantRoom() : RoomTest("p12a_tool_puzzles") {}

    // A zone whose strategy the registry builds from type and xml; kept for revisits.
    std::shared_ptr<ZoomZone> zone(const std::string& nodeName, const std::string& id, const std::string& type,
                                   const std::string& xml, const std::string& window) {
        Element element(xml);
        std::shared_ptr<IStrategyZoomZone> strategy =
            PoolStrategyZoomZone::Instance().createStrategyByName(type, id, element.root());
        visits_[nodeName] = Visit{id, window, strategy};
        return prepare(std::make_shared<ZoomZone>(ZoomZoneDesc{window, id, strategy, nullptr}), nodeName);
    }

    // Leaves the room (its screen goes, with any open close-up) and comes back to a freshly built one.
    void revisit() {
        zones.clear();
        tools()->removeListener(bar);
        RegistryComponent::Instance().resetForTest();
        CacheWindow::Instance().setOpen(false);  // as a new location scene does
        screen->removeFromParent();
        h.step();
        screen = addLayout("rooms/screen");
        room = Utility::tryGetNodeFromName("pan.room", screen);
        RegistryComponent::Instance().registryGameLayer(room);
        bar = std::make_shared<ListTools>();
        RegistryComponent::Instance().registryComponent(bar);
        tools()->addListener(bar);
        bar->init(screen->getChildByName("bar"));
        for (const auto& [nodeName, visit] : visits_)
            prepare(std::make_shared<ZoomZone>(ZoomZoneDesc{visit.window, visit.id, visit.strategy, nullptr}),
                    nodeName);
    }

    void find(std::initializer_list<const char*> ids) {
        for (const char* id : ids) tools()->onFound(id);
    }
    std::string message() const { return h.isShown("frame_rame") ? h.textOf("frame_rame.txt") : std::string(); }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }

private:
    struct Visit {
        std::string id;
        std::string window;
        std::shared_ptr<IStrategyZoomZone> strategy;
    };
    std::map<std::string, Visit> visits_;
};

}  // namespace puzzle_test
