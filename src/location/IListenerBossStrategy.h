// Waits for the room's boss to be killed (the boss state session). Held weakly by the component registry.
#pragma once

class IListenerBossStrategy {
public:
    virtual ~IListenerBossStrategy() = default;
    virtual void onKillBoss() = 0;
};
