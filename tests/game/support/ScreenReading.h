// What the scenario tests read off the screen as a player would: which tools the inventory bar shows.
#pragma once

#include <string>

#include "data/DataGame.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/ListTools.h"
#include "location/RegistryComponent.h"

namespace game_test {

// The picture of a held tool in the inventory bar, shown or not (where a press would pick it up); null when
// the bar has no cell for it.
inline engine::Sprite* toolPictureInBar(const std::string& toolId, bool shownOnly = false) {
    auto tool = DataGame::Instance().getToolByID(toolId);
    auto bar = RegistryComponent::Instance().getListTools();
    if (!tool || !bar || !bar->getListView()) return nullptr;
    for (const auto& cell : bar->getListView()->getItems())
        for (const auto& child : cell->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                sprite && sprite->getTextureName() == tool->getImage() &&
                (!shownOnly || sprite->isVisibleInTree()))
                return sprite;
    return nullptr;
}

// The picture of a held tool in the inventory bar; null when the bar does not show it.
inline engine::Node* toolInBar(const std::string& toolId) {
    return toolPictureInBar(toolId, true);
}

}  // namespace game_test
