// The base of registered hint commands: in the action's room the subclass decides what to show
// (executeWhenRoomIdAsNeed); in another room an open window answers for itself, otherwise the route is
// pointed at, with a lasting glow on the back button when the way is back.
#pragma once

#include "hints/IHintCommand.h"

class HintOnRoomCommand : public IHintCommand {
public:
    void executeHint(engine::Node* gameLayer, engine::Node* backButton, const DescriptorAction& action) override;

protected:
    virtual void executeWhenRoomIdAsNeed(engine::Node* gameLayer, engine::Node* backButton,
                                         const DescriptorAction& action) = 0;
};
