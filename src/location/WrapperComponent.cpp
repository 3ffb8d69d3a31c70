/*
 * Turns each room state into an on or off call for one component; an empty state list therefore
 * deactivates it in every state.
 */
#include "location/WrapperComponent.h"

#include <algorithm>

WrapperComponent::WrapperComponent(std::shared_ptr<IComponent> component, std::vector<StateLocation>&& states)
    : component_(std::move(component)), states_(std::move(states)) {}

void WrapperComponent::onActivateState(StateLocation state) {
    if (!component_) return;
    if (std::find(states_.begin(), states_.end(), state) != states_.end())
        component_->activate();
    else
        component_->deActivate();
}
