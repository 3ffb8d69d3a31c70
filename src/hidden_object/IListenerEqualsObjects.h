// Told when an object's silhouette has come into the panel.
#pragma once

#include <string>

class IListenerEqualsObjects {
public:
    virtual ~IListenerEqualsObjects() = default;
    virtual void onAppear(const std::string& name) = 0;
};
