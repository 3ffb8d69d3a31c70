/*
 * Keeps timed callbacks in one list, in the order they were added, and runs the due ones from
 * update(). Removing a schedule marks its entry dead, and compact() erases the marked entries: at
 * once outside an update, otherwise when the update ends. That keeps the loop's indices valid
 * while callbacks add or remove schedules. perTarget_ counts the entries of each target, dead ones
 * included until compact() runs, so calls about a target without entries return early.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Clock steps are float seconds; sums such as 60 × (1/60) land a hair below 1.0.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key, std::weak_ptr<void> keepAlive, const Node* node) {
    // During an update the replaced entry stays in the list, marked dead, beside its successor;
    // perTarget_ counts both until compact().
    unschedule(key, target);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->node = node;
    e->key = key;
    // An expired weak_ptr looks the same as one that was never given, so this flag lets update()
    // tell a lost owner from a schedule without one.
    e->hasKeepAlive = !keepAlive.expired();
    e->keepAlive = std::move(keepAlive);
    e->interval = std::max(0.f, interval);
    e->delay = std::max(0.f, delay);
    e->remaining = repeat;
    // Without a delay the first run waits one interval. Interval 2 with delay 0 runs at 2, 4, 6
    // seconds; with delay 3 it runs at 3, 5, 7.
    e->started = e->delay <= 0.0;
    e->fresh = updating_;
    ++perTarget_[target];
    entries_.push_back(std::move(e));
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key,
                             std::weak_ptr<void> keepAlive) {
    // A one-shot is a schedule whose single run comes after the delay.
    schedule(std::move(callback), target, 0.f, 0, delay, key, std::move(keepAlive));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& e : entries_)
        if (!e->dead && e->target == target && e->key == key) e->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_)
        if (e->target == target) e->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    if (!perTarget_.count(target)) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->dead && e->target == target && e->key == key; });
}

// Marks the entries that exist now: a schedule added later for the same target starts unpaused.
// Paused entries keep their elapsed time.
void Scheduler::pauseTarget(const void* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

size_t Scheduler::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
}

void Scheduler::compact() {
    for (const auto& e : entries_) {
        if (!e->dead) continue;
        auto count = perTarget_.find(e->target);
        if (count != perTarget_.end() && --count->second == 0) perTarget_.erase(count);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

void Scheduler::update(float dt, const NodeFilter& filter) {
    updating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = entries_[i];  // a copy: callbacks may add entries and reallocate
        if (e->dead || e->paused || e->fresh) continue;
        if (filter && e->node && !filter(e->node)) continue;
        double fireAfter;
        e->elapsed += dt;
        if (!e->started) {
            if (e->elapsed + kTimeEpsilon < e->delay) continue;
            e->started = true;
            fireAfter = e->delay;
        } else {
            if (e->elapsed + kTimeEpsilon < e->interval) continue;
            fireAfter = e->interval;
        }
        // Taken before the subtraction, so the callback gets the whole time since its last run.
        // With interval 0.5 and 0.6 elapsed it receives 0.6 and 0.1 is carried over; after a 2
        // second frame the carry is cut from 1.5 to 0.5.
        const float reported = static_cast<float>(e->elapsed);
        // Keep the remainder so a steady clock stays in step; never let a long frame queue up runs.
        e->elapsed = std::clamp(e->elapsed - fireAfter, 0.0, e->interval);
        // Settled before the callback runs, so on the last run the entry is already dead and the
        // callback can schedule the same key again. A repeat of 2 counts 2, 1, 0 and gives three
        // runs.
        if (e->remaining == 0) e->dead = true;
        else if (e->remaining != kRepeatForever) --e->remaining;

        std::shared_ptr<void> alive;
        if (e->hasKeepAlive) {
            alive = e->keepAlive.lock();
            if (!alive) {
                e->dead = true;
                continue;
            }
        }
        Callback callback = e->callback;  // the entry may be replaced while its callback runs
        callback(reported);
    }
    for (auto& e : entries_) e->fresh = false;
    updating_ = false;
    compact();
}

}  // namespace engine
