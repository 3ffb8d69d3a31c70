#include "hints/RegistryHintCommand.h"

RegistryHintCommand& RegistryHintCommand::Instance() {
    static RegistryHintCommand registry;
    return registry;
}

void RegistryHintCommand::registerCommand(const std::string& zoneId, std::shared_ptr<IHintCommand> command) {
    commands_[zoneId] = command;
}

std::shared_ptr<IHintCommand> RegistryHintCommand::getCommand(const std::string& zoneId) const {
    auto it = commands_.find(zoneId);
    return it == commands_.end() ? nullptr : it->second.lock();
}
