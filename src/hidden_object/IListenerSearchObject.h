// Told by a search object when it is touched (with whether it could be found) and when it was found.
#pragma once

#include <string>

class IListenerSearchObject {
public:
    virtual ~IListenerSearchObject() = default;
    virtual void onTouch(bool findable) = 0;
    virtual void onHide(const std::string& name) = 0;
};
