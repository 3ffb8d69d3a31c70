// The hint commands that puzzles register for their zoom-zone ids (the tool-on-location puzzles), held
// weakly: a command lives as long as its puzzle keeps it. One per process.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hints/IHintCommand.h"

class RegistryHintCommand {
public:
    static RegistryHintCommand& Instance();

    // Replaces the zone's earlier entry.
    void registerCommand(const std::string& zoneId, std::shared_ptr<IHintCommand> command);
    // The zone's command while it lives; null otherwise.
    std::shared_ptr<IHintCommand> getCommand(const std::string& zoneId) const;
    // Test hook: forgets every entry.
    void reset() { commands_.clear(); }

private:
    RegistryHintCommand() = default;
    std::map<std::string, std::weak_ptr<IHintCommand>> commands_;
};
