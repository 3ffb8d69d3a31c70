// The executor of a window that is not where the next step happens: a flower flies to the window's close
// button (its direct child "close") and stays there. No cooldown.
#pragma once

#include "hints/IExecutorHint.h"

class FieldCloseModalForHintNotBoss : public IExecutorHint {
public:
    static constexpr const char* kCloseName = "close";
    static constexpr int kZOrder = 10;

    void executeHint(engine::Node* windowRoot) override;
};
