/*
 * Changes a node over time, through simple actions and through containers that run other actions.
 * step() turns elapsed seconds into a progress t from 0 to 1 and hands it to update(), which
 * applies it to the target. Sequence and Spawn drive their children through update() directly, so
 * a child's own clock stands still there; RepeatForever calls step() on its inner action and
 * restarts it when done. startWithTarget() must come first, since it captures the starting values,
 * and stop() clears the target. A callback may stop the action that is running it, so the
 * containers check stopped_ after running a child.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {
// Frame steps are float seconds; 60 steps of 1/60 should count as one whole second.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    stopped_ = false;
}

void Action::stop() {
    // With target_ null, the update() methods that move or change a node do nothing after a stop.
    stopped_ = true;
    target_ = nullptr;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    finished_ = false;
}

// Progress becomes exactly 1 at the end, whatever the step size, and that final update() happens
// once. A duration of 0 finishes on the first step. elapsed_ keeps any time past the end, which
// RepeatForever reads.
void FiniteTimeAction::step(float dt) {
    if (finished_ || stopped_) return;
    elapsed_ += dt;
    float t = 1.f;
    if (duration_ > 0.f && elapsed_ + kTimeEpsilon < duration_) t = elapsed_ / duration_;
    if (t >= 1.f) finished_ = true;
    update(t);
}

bool FiniteTimeAction::isDone() const { return finished_ || stopped_; }

std::shared_ptr<DelayTime> DelayTime::create(float seconds) { return std::make_shared<DelayTime>(seconds); }

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to); }
void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}
void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    previous_ = Vec2{};
}
// Adds only the change since the last update, so other movement of the node in the meantime is
// kept. With a delta of 100, progress 0.25 and then 0.5 adds 25 each time.
void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 now = delta_ * t;
    target_->setPosition(target_->getPosition() + (now - previous_));
    previous_ = now;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}
std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
    return std::make_shared<ScaleBy>(duration, fx, fy);
}
// The end scale comes from the scale just captured by the base call, so that call must stay first.
// Repeated runs compound: factor 2 takes 1 to 2, then 2 to 4.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Adding 0.5 makes the cast round to nearest: halfway from 255 to 0 is 127.5, stored as 128.
    // The clamp keeps the value within what uint8_t can hold.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)));
}
std::shared_ptr<FadeIn> FadeIn::create(float duration) { return std::make_shared<FadeIn>(duration); }
std::shared_ptr<FadeOut> FadeOut::create(float duration) { return std::make_shared<FadeOut>(duration); }

// Only the Z angles are used. They drive the node's Y rotation from angleZ to angleZ +
// deltaAngleZ, whatever its rotation was before.
std::shared_ptr<OrbitCamera> OrbitCamera::create(float duration, float /*radius*/, float /*deltaRadius*/,
                                                 float angleZ, float deltaAngleZ, float /*angleX*/,
                                                 float /*deltaAngleX*/) {
    return std::make_shared<OrbitCamera>(duration, angleZ, deltaAngleZ);
}
void OrbitCamera::update(float t) {
    if (target_) target_->setRotationY(angleZ_ + deltaAngleZ_ * t);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
void CallFunc::update(float t) {
    if (called_ || t < 1.f) return;
    // Set before the call, so the function cannot run twice if it leads back into update().
    called_ = true;
    if (fn_) {
        auto keep = shared_from_this();  // the function may stop this very action
        std::function<void()> fn = fn_;
        fn();
    }
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::update(float t) {
    if (done_ || t < 1.f || !target_) return;
    // Marked before the removal, so nothing the removal sets off can repeat it.
    done_ = true;
    target_->removeFromParent(true);
}

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

namespace {
float totalDuration(const std::vector<ActionPtr>& actions) {
    float sum = 0.f;
    for (const auto& a : actions)
        if (a) sum += a->getDuration();
    return sum;
}
float longestDuration(const std::vector<ActionPtr>& actions) {
    float longest = 0.f;
    for (const auto& a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

// The base is initialised before actions_, so the durations are summed before the vector is moved
// from. Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
Sequence::Sequence(std::vector<ActionPtr> actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(withoutNulls(std::move(actions))) {
    float start = 0.f;
    for (const auto& a : actions_) {
        starts_.push_back(start);
        start += a->getDuration();
    }
}

// Children are not started here but when their turn comes, so a MoveTo begins from where the
// previous child left the node.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    next_ = 0;
    childStarted_ = false;
}

void Sequence::stop() {
    // Only the current child needs stopping: earlier ones were stopped as they finished, and later
    // ones have not started.
    if (childStarted_ && next_ < actions_.size()) actions_[next_]->stop();
    childStarted_ = false;
    FiniteTimeAction::stop();
}

// One call may finish several children, so a long frame skips none. With durations 0.5, 0 and 1
// and a time of 0.75, the first two are started if need be and finished, and the third gets
// progress 0.25.
void Sequence::update(float t) {
    auto keep = shared_from_this();
    const float time = t * duration_;
    while (next_ < actions_.size() && !stopped_) {
        FiniteTimeAction& child = *actions_[next_];
        const float start = starts_[next_];
        const float childDuration = child.getDuration();
        if (!childStarted_) {
            if (t < 1.f && time + kTimeEpsilon < start) break;
            child.startWithTarget(target_);
            childStarted_ = true;
        }
        // At t = 1 every remaining child is finished regardless of its computed times, so rounding
        // cannot leave one behind.
        if (t >= 1.f || time + kTimeEpsilon >= start + childDuration) {
            child.update(1.f);
            // The child's update may have stopped this sequence, and stop() has then already
            // stopped the child.
            if (stopped_) return;
            child.stop();
            childStarted_ = false;
            ++next_;
            continue;
        }
        child.update(childDuration > 0.f ? (time - start) / childDuration : 1.f);
        break;
    }
}

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

// Lasts as long as its longest child; that is worked out before the vector is moved from.
Spawn::Spawn(std::vector<ActionPtr> actions)
    : FiniteTimeAction(longestDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

// Each child gets progress by its own duration. With durations 1 and 2 and t = 0.75, the time is
// 1.5: the first gets 1 and is stopped, the second gets 0.75.
void Spawn::update(float t) {
    auto keep = shared_from_this();
    const float time = t * duration_;
    for (size_t i = 0; i < actions_.size() && !stopped_; ++i) {
        if (finished_[i]) continue;
        const float d = actions_[i]->getDuration();
        const float ct = (t >= 1.f || d <= 0.f || time + kTimeEpsilon >= d) ? 1.f : time / d;
        actions_[i]->update(ct);
        // The spawn's own stop() has already stopped this child, as it was not yet marked
        // finished.
        if (stopped_) return;
        if (ct >= 1.f) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && !inner_->isStopped()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || stopped_) return;
    // Holds this object alive in case the inner action's work drops the last outside reference to
    // it.
    auto keep = shared_from_this();
    inner_->step(dt);
    // If the inner action's work stopped the repeat, no new round may start.
    if (stopped_ || !inner_->isDone()) return;
    // Carry the time past the end into the next round, so the repeat keeps its rhythm.
    float leftover = std::max(0.f, inner_->elapsed() - inner_->getDuration());
    Node* target = target_;
    inner_->stop();
    inner_->startWithTarget(target);
    // A round of 0.5 s that reached 0.6 s starts the next one 0.1 s in. The cap allows one extra
    // round at most per step, and an inner action with no duration waits for the next step, so
    // this cannot loop endlessly.
    if (inner_->getDuration() > 0.f && leftover > 0.f) inner_->step(std::min(leftover, inner_->getDuration()));
}

}  // namespace engine
