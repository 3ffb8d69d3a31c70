// The listeners of the tool service, process-wide, so that every instance of the service tells the same
// listeners. Weak references in the order they were added; no duplicate check.
#pragma once

#include <memory>
#include <vector>

#include "inventory/IListenerToolService.h"

class ToolServiceSingleton {
public:
    static ToolServiceSingleton& Instance();

    std::vector<std::weak_ptr<IListenerToolService>>& getListeners() { return listeners_; }
    // Forgets every listener (tests).
    void reset() { listeners_.clear(); }

private:
    ToolServiceSingleton() = default;
    std::vector<std::weak_ptr<IListenerToolService>> listeners_;
};
