/*
 * Keeps the running actions in one list, in the order they were added, and steps them by index.
 * Removal has two stages: kill marks an entry dead and stops its action, then compact erases dead
 * entries. During update the second stage waits until the loop ends, so indices stay valid while
 * actions add or remove others. Live counts per target let calls for a node without actions return
 * without a scan.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

void ActionManager::addAction(std::shared_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    entries_.push_back(Entry{action, target, paused, false});
    ++counts_[target];
    // The entry is listed and counted first, so code run by the start already finds this action.
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    // Marked before stop() runs, so a nested removal of the same entry returns early and the
    // counts change only once.
    e.dead = true;
    ++deadCount_;
    auto it = counts_.find(e.target);
    // A target with two live entries goes from 2 to 1 and stays; the next kill erases its key, so
    // a key means at least one live action.
    if (it != counts_.end() && --it->second == 0) counts_.erase(it);
    std::shared_ptr<Action> action = e.action;  // stop() may run user code that touches entries_
    if (!action->isStopped()) action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action) kill(entries_[i]);
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (!counts_.count(target)) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target) kill(entries_[i]);
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (!counts_.count(target)) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Takes the oldest live match; later actions with the same tag keep running.
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAll() {
    for (size_t i = 0; i < entries_.size(); ++i) kill(entries_[i]);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!counts_.count(target)) return nullptr;
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = counts_.find(target);
    return it == counts_.end() ? 0 : it->second;
}

size_t ActionManager::numberOfRunningActions() const { return entries_.size() - deadCount_; }

// Affects only entries already listed; an action added later follows the flag given to addAction.
void ActionManager::pauseTarget(const Node* target) {
    if (!counts_.count(target)) return;
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (!counts_.count(target)) return;
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::compact() {
    if (deadCount_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    deadCount_ = 0;
}

void ActionManager::update(float dt, const NodeFilter& filter) {
    updating_ = true;
    const size_t count = entries_.size();  // actions added while stepping wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].paused) continue;
        if (filter && !filter(entries_[i].target)) continue;
        std::shared_ptr<Action> action = entries_[i].action;
        // Needs a node owned by a shared_ptr, otherwise this throws. The reference outlasts the
        // kill below, whose stop() may still use the node.
        std::shared_ptr<Node> keepTarget = entries_[i].target->shared_from_this();
        action->step(dt);
        // The step may have run code that added entries (reallocating) or removed this one.
        if (!entries_[i].dead && action->isDone()) kill(entries_[i]);
    }
    updating_ = false;
    compact();
}

}  // namespace engine
