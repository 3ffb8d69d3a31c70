// The tool service: tools from the game data, their flags from the save store (read at every query; the held
// tools through HeldTools, which follows the flags), the listeners from ToolServiceSingleton. Holds no state
// of its own.
#pragma once

#include "inventory/ToolService.h"

class ToolServiceImpl : public ToolService {
public:
    // Heard whenever a tool goes into the bag.
    static constexpr const char* kPickUpSound = "sound/fx/pickup.mp3";
    // A tool that exists, was found and was not used.
    bool canApply(const std::string& toolId) const override;
    bool canApply(std::shared_ptr<ToolItem> tool) const override;
    std::shared_ptr<ToolItem> getToolItemByID(const std::string& toolId) const override;
    bool wasFound(const std::string& toolId) const override;
    // Sets the found flag and tells every listener, also when the tool was found before. Unknown ids do
    // nothing.
    void onFound(const std::string& toolId) const override;
    // Uses a tool that canApply(); false, with nothing written and nobody told, otherwise.
    bool tryApply(std::shared_ptr<ToolItem> tool) const override;
    void addListener(std::shared_ptr<IListenerToolService> listener) const override;
    // Removes every entry of this listener, and expired entries met on the way.
    void removeListener(std::shared_ptr<IListenerToolService> listener) const override;
    std::vector<std::shared_ptr<ToolItem>> getToolInInventary() const override;
};
