// The executor of a window in which the next step is to take something: a sun flies to the node named by
// the action's nodeName (a dotted path in the window) and the hint cooldown starts. A missing node shows
// nothing and costs no cooldown.
#pragma once

#include <string>

#include "data/DescriptorAction.h"
#include "hints/IExecutorHint.h"
#include "puzzles/TypeStrategy.h"

class FieldInitializerGetTool : public IExecutorHint {
public:
    static constexpr int kZOrder = 10;

    FieldInitializerGetTool(std::string zoneId, TypeStrategy type, DescriptorAction action)
        : zoneId_(std::move(zoneId)), type_(type), action_(std::move(action)) {}

    void executeHint(engine::Node* windowRoot) override;
    const DescriptorAction& getAction() const { return action_; }

private:
    std::string zoneId_;
    TypeStrategy type_;
    DescriptorAction action_;
};
