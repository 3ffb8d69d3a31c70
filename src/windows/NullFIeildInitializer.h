// An initializer that does nothing: the default of a HUD button without behaviour of its own.
#pragma once

#include "windows/IFIeildInitializer.h"

class NullFIeildInitializer : public IFIeildInitializer {
public:
    void onInit(engine::Node* /*root*/) override {}
    void onDestroy(engine::Node* /*root*/) override {}
};
