/*
 * Looks up the hint service and the registry anew on every run, and does nothing when there is no
 * service.
 */
#include "encounters/CommandHintMonster.h"

#include "app/ServiceProvider.h"
#include "location/RegistryComponent.h"

void CommandHintMonster::execute() {
    std::shared_ptr<ServiceScenarioHint> hints = ServiceProvider::getInstance().getServiceScenarioHint();
    if (!hints) return;
    const RegistryComponent& registry = RegistryComponent::Instance();
    hints->executeHint(registry.getGameLayer(), registry.getBackBtn());
}
