// Told by an animator that a window's show or hide animation has ended. An animator calls each operation
// exactly once per animation it runs.
#pragma once

class IListenerAnimator {
public:
    virtual ~IListenerAnimator() = default;
    virtual void onEndAnimationOpen() = 0;
    virtual void onEndAnimationClose() = 0;
};
