// A state-bound component together with the room states in which it is active.
#pragma once

#include <memory>
#include <vector>

#include "location/IComponent.h"
#include "location/StateLocation.h"

class WrapperComponent {
public:
    // A null component is tolerated: the wrapper then does nothing.
    WrapperComponent(std::shared_ptr<IComponent> component, std::vector<StateLocation>&& states);

    // activate() on the component when state is one of its states, deActivate() otherwise.
    void onActivateState(StateLocation state);

    const std::shared_ptr<IComponent>& getComponent() const { return component_; }
    const std::vector<StateLocation>& getStates() const { return states_; }

private:
    std::shared_ptr<IComponent> component_;
    std::vector<StateLocation> states_;
};
