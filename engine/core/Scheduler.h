// Keyed, timed callbacks run once per frame by the Director. A target is any object address; schedules of a
// target are removed together (unscheduleAllForTarget) when the target goes away. A schedule may carry a weak
// keep-alive: while its callback runs, the object stays alive even if the callback destroys its last owner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float elapsed)>;
    static constexpr unsigned kRepeatForever = ~0u;
    // Which nodes' schedules run in an update (null: all). Schedules that belong to no node always run.
    using NodeFilter = std::function<bool(const Node*)>;

    // Runs callback every `interval` seconds (0 = every frame) after an initial `delay`, 1 + `repeat` times in
    // all. Scheduling an existing (target, key) replaces it. The first run comes no earlier than the next
    // update: a schedule added from inside a callback never runs in the same update. `node` is the node the
    // schedule belongs to, if any (Node's own schedule() passes itself), for an update's filter.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  const std::string& key, std::weak_ptr<void> keepAlive = {}, const Node* node = nullptr);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key,
                      std::weak_ptr<void> keepAlive = {});
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Advances every schedule by dt seconds; each due schedule runs at most once per update. With a filter,
    // the schedules of nodes it turns down neither run nor advance: they go on later from where they were.
    void update(float dt, const NodeFilter& filter = {});

    size_t size() const;

private:
    struct Entry {
        Callback callback;
        const void* target = nullptr;
        const Node* node = nullptr;
        std::string key;
        std::weak_ptr<void> keepAlive;
        bool hasKeepAlive = false;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned remaining = 0;  // runs left after the next one; kRepeatForever = unlimited
        bool started = false;    // the delay has passed
        bool paused = false;
        bool dead = false;
        bool fresh = true;       // added during the current update
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    // Targets that have schedules: every node's cleanup and destructor asks, and most have none.
    std::unordered_map<const void*, size_t> perTarget_;
    bool updating_ = false;
    void compact();
};

}  // namespace engine
