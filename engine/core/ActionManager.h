// Steps the running actions of every node once per frame. Holds actions strongly and their targets weakly
// (a node's destructor or cleanup removes its actions); while an action steps, its node is kept alive.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // Starts the action on the target at once; it is first stepped at the next update.
    void addAction(std::shared_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAll();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    size_t numberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every running action by dt. With a filter, the actions of nodes it turns down are not stepped
    // (they go on later from where they were).
    using NodeFilter = std::function<bool(const Node*)>;
    void update(float dt, const NodeFilter& filter = {});

private:
    struct Entry {
        std::shared_ptr<Action> action;
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
    };
    void kill(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, uint32_t> counts_;  // live entries per target, to skip scans
    bool updating_ = false;
    size_t deadCount_ = 0;
};

}  // namespace engine
