// Told by a contained strategy that it has been passed (the tool-on-location puzzles).
#pragma once

class IListenerStrategy {
public:
    virtual ~IListenerStrategy() = default;
    virtual void onPassStrategy() = 0;
};
