// The executor of a window when nothing is left to do: it shows nothing.
#pragma once

#include "hints/IExecutorHint.h"

class NullExecutorHint : public IExecutorHint {
public:
    void executeHint(engine::Node* /*windowRoot*/) override {}
};
