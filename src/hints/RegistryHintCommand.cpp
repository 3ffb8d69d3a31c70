#include "hints/RegistryHintCommand.h"

RegistryHintCommand& RegistryHintCommand::Instance() {
    static RegistryHintCommand registry;
    return registry;
}

void RegistryHintCommand::registerCommand(const std::string& zoneId, std::shared_ptr<IHintCommand> command) {
    commands_[zoneId] = command;
}

std::shared_ptr<IHintCommand> RegistryHintCommand::get(const std::string& zoneId) {
    return commands_[zoneId].lock();
}
