// The executor of a boss window that is not the next step's: the way out is the HUD's back button, whose
// child "back" gets the lasting glow. No cooldown.
#pragma once

#include "hints/IExecutorHint.h"

class FieldCloseModalForHintForBoss : public IExecutorHint {
public:
    void executeHint(engine::Node* windowRoot) override;
};
