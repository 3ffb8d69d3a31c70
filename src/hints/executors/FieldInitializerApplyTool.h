// The executor of a window in which the next step is to use a tool: it hands the tool to the window's tool
// slot as if the player had dropped it there (the inventory bar's tryUseProgrammatically), and starts the
// hint cooldown.
//
// Only a tool the player holds (found and not used yet) is handed over: a hint never does what the player
// could not do. For a tool the player does not hold, an id that names no tool, or a room without an
// inventory bar nothing happens, and nothing happens either when no slot takes the tool; the cooldown
// starts only once the tool has been used.
#pragma once

#include <string>

#include "hints/IExecutorHint.h"

class FieldInitializerApplyTool : public IExecutorHint {
public:
    explicit FieldInitializerApplyTool(std::string toolId) : toolId_(std::move(toolId)) {}

    void executeHint(engine::Node* windowRoot) override;
    const std::string& getToolId() const { return toolId_; }

private:
    std::string toolId_;
};
