// A room of the puzzles_rooms pack as the location scene builds it: the screen layout with its pan layer and
// room, the inventory bar registered with the component registry and the tool service, and zoom zones made
// from a strategy type and parameter element, prepared on the room's nodes and active.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/ListTools.h"
#include "location/RegistryComponent.h"
#include "location/ZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "game/puzzles/PuzzleTestSupport.h"

namespace puzzle_test {

class RoomTest : public SceneTest {
protected:
    RoomTest() : RoomTest("puzzles_rooms") {}
    // A pack of the same shape: "rooms/screen" with "pan.room", "bar" and "frame_rame".
    explicit RoomTest(const std::string& pack) : SceneTest(pack) {
        screen = addLayout("rooms/screen");
        room = Utility::tryGetNodeFromName("pan.room", screen);
        RegistryComponent::Instance().registryGameLayer(room);
        bar = std::make_shared<ListTools>();
        RegistryComponent::Instance().registryComponent(bar);
        tools()->addListener(bar);
        bar->init(screen->getChildByName("bar"));
    }
    ~RoomTest() override {
        tools()->removeListener(bar);
        RegistryComponent::Instance().resetForTest();
    }

    static std::shared_ptr<ToolService> tools() { return ServiceProvider::getInstance().getToolService(); }

    // A zone on the room's node nodeName, with the strategy the registry makes of type and xml (a
    // "data_main_strategy" element, or empty for none).
    std::shared_ptr<ZoomZone> makeZone(const std::string& nodeName, const std::string& id,
                                       const std::string& type, const std::string& xml = "",
                                       const std::string& window = "windows/plain") {
        Element element(xml.empty() ? "<none/>" : xml);
        ZoomZoneDesc desc{window, id,
                          PoolStrategyZoomZone::Instance().createStrategyByName(
                              type, id, xml.empty() ? nullptr : element.root()),
                          nullptr};
        return prepare(std::make_shared<ZoomZone>(std::move(desc)), nodeName);
    }
    // What a visit of the room does with a zone.
    std::shared_ptr<ZoomZone> prepare(std::shared_ptr<ZoomZone> zone, const std::string& nodeName) {
        zone->prepare(room->getChildByName(nodeName));
        zone->onActivate();
        zones.push_back(zone);
        return zone;
    }

    // The picture of a held tool in the bar, found by its image; null when the bar does not show it.
    engine::Node* pictureOf(const std::string& toolId) const {
        engine::ListView* list = bar->getListView();
        if (!list) return nullptr;
        const std::string image = "tools/" + toolId + ".png";
        for (const auto& cell : list->getItems()) {
            for (const auto& child : cell->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                if (sprite && sprite->getTextureName() == image && sprite->isVisible()) return sprite;
            }
        }
        return nullptr;
    }
    // Drags the tool from its cell and lets it go over the node at path.
    bool dropTool(const std::string& toolId, const std::string& path) {
        engine::Node* picture = pictureOf(toolId);
        engine::Node* target = h.find(path);
        EXPECT_TRUE(picture) << "the bar does not show " << toolId;
        EXPECT_TRUE(target) << "nothing at " << path;
        if (!picture || !target) return false;
        h.dragFromTo(engine::testing::Harness::centerOf(picture), engine::testing::Harness::centerOf(target));
        return true;
    }
    size_t childrenNamed(engine::Node* parent, const std::string& name) const {
        size_t count = 0;
        for (const auto& child : parent->getChildren()) count += child->getName() == name;
        return count;
    }

    engine::Node* screen = nullptr;
    engine::Node* room = nullptr;
    std::shared_ptr<ListTools> bar;
    std::vector<std::shared_ptr<ZoomZone>> zones;
};

}  // namespace puzzle_test
