// The hint initializer of a zoom zone's window: it knows the window's content while the window is open, so a
// hint executor can be run inside it.
#pragma once

#include <memory>

#include "hints/IExecutorHint.h"
#include "windows/IFIeildInitializer.h"

class FieldInitializerForHint : public IFIeildInitializer {
public:
    // Runs the executor on the open window's content; nothing while the window is closed or without one.
    virtual void setExecutorHintAndExecute(std::shared_ptr<IExecutorHint> executor) = 0;
};
