/*
 * Files hint commands under zone ids as weak pointers, so a lookup yields null once the command's
 * owners have let go.
 */
#include "hints/RegistryHintCommand.h"
#include "engine/app/ProcessState.h"

RegistryHintCommand& RegistryHintCommand::Instance() {
    return engine::ProcessState::get<RegistryHintCommand>([] { return new RegistryHintCommand(); });
}

void RegistryHintCommand::registerCommand(const std::string& zoneId, std::shared_ptr<IHintCommand> command) {
    // The parameter's share ends with this call, so the caller must keep its own for the entry to
    // stay live.
    commands_[zoneId] = command;
}

std::shared_ptr<IHintCommand> RegistryHintCommand::get(const std::string& zoneId) {
    return commands_[zoneId].lock();
}
