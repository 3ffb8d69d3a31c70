/*
 * Picks the current scenario action by scanning the saved flags.
 */
#include "hints/HelperServiceScenarioHintImpl.h"

#include "save/DBService.h"

DescriptorAction HelperServiceScenarioHintImpl::none() {
    return DescriptorAction(0, TypeAction::NONE, {}, {}, {}, {}, {}, nullptr);
}

DescriptorAction HelperServiceScenarioHintImpl::getCurrentActionDescriptor(
    const std::vector<DescriptorAction>& actions, const DBService* store) {
    // With flags reading true, false, true the second action is returned; later ones are not
    // looked at.
    for (const DescriptorAction& action : actions)
        if (!store || !store->getBooleanByKey(action.idForCheckActualHint)) return action;
    return none();
}
