// The process-wide map from a zoom zone id to the hint command that answers for it (held weakly: the
// puzzle owns its command). Looking up an id that has no entry creates an empty one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hints/IHintCommand.h"

class RegistryHintCommand {
public:
    static RegistryHintCommand& Instance();

    void registerCommand(const std::string& zoneId, std::shared_ptr<IHintCommand> command);
    // The live command for the zone, or null (never registered, or destroyed since).
    std::shared_ptr<IHintCommand> get(const std::string& zoneId);
    size_t size() const { return commands_.size(); }
    // Test hook: back to the state of first use.
    void reset() { commands_.clear(); }

private:
    RegistryHintCommand() = default;
    std::map<std::string, std::weak_ptr<IHintCommand>> commands_;
};
