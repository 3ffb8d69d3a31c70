#include "hints/ServiceScenarioHintImpl.h"

void ServiceScenarioHintImpl::executeHint(engine::Node*, engine::Node*) const {}

DescriptorAction ServiceScenarioHintImpl::getCurrentHintAction() const {
    DescriptorAction none;
    none.type = TypeAction::NONE;
    return none;
}
