// Reward videos: scenes tell the service they started; the hint window asks it to show a reward video.
#pragma once

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void onStartMenu() const = 0;
    virtual void onStartScene() const = 0;
    virtual void onStartAnimationScene() const = 0;
    virtual void onStartGameOverScene() const = 0;
    virtual void onStartGameEndScene() const = 0;
    virtual void showRewardAds() const = 0;
};
