// Actions change a node over time (or at once) and are stepped by the ActionManager once per frame while
// the node is in a running scene. Time starts at the first step after runAction: a DelayTime(1) followed by
// a CallFunc calls its function on the frame at which one second of frame time has passed.
//
// Actions are single-use objects owned by shared pointers; a composite (Sequence, Spawn, RepeatForever) owns
// its children. A callback inside an action may stop the actions of its node or remove the node: the manager
// keeps both alive until the step returns, and composites stop stepping children once they are stopped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
};

// An action with a known duration, driven by update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // t in [0, 1]: the fraction of the duration that has passed.
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float elapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.f ? duration : 0.f) {}
    float duration_;
    float elapsed_ = 0.f;
    bool finished_ = false;
};

using ActionPtr = std::shared_ptr<FiniteTimeAction>;

class DelayTime : public FiniteTimeAction {
public:
    static std::shared_ptr<DelayTime> create(float seconds);
    explicit DelayTime(float seconds) : FiniteTimeAction(seconds) {}
    void update(float) override {}
};

class MoveTo : public FiniteTimeAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : FiniteTimeAction(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 from_, to_;
};

class MoveBy : public FiniteTimeAction {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 previous_;  // what this action last contributed, so other moves of the same node add up
};

class ScaleTo : public FiniteTimeAction {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.f, startY_ = 1.f, endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    static std::shared_ptr<ScaleBy> create(float duration, float fx, float fy);
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    void startWithTarget(Node* target) override;

private:
    float factorX_, factorY_;
};

class RotateBy : public FiniteTimeAction {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0.f, delta_;
};

class FadeTo : public FiniteTimeAction {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_;
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Turns the node about its vertical axis, as a card seen flipping (an orbiting camera around the node).
// Angles in degrees; the Z angle is the turn about the vertical axis, the X angle tilts (ignored in 2D), and
// the radius only matters for perspective, which this flat engine does not draw.
class OrbitCamera : public FiniteTimeAction {
public:
    static std::shared_ptr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
                                               float deltaAngleZ, float angleX, float deltaAngleX);
    OrbitCamera(float duration, float angleZ, float deltaAngleZ)
        : FiniteTimeAction(duration), angleZ_(angleZ), deltaAngleZ_(deltaAngleZ) {}
    void update(float t) override;

private:
    float angleZ_, deltaAngleZ_;
};

// Instant actions: run once, on their first step.
class CallFunc : public FiniteTimeAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0.f), fn_(std::move(fn)) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        called_ = false;
    }
    void update(float t) override;

private:
    std::function<void()> fn_;
    bool called_ = false;
};

class RemoveSelf : public FiniteTimeAction {
public:
    static std::shared_ptr<RemoveSelf> create();
    RemoveSelf() : FiniteTimeAction(0.f) {}
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void update(float t) override;

private:
    bool done_ = false;
};

class Show : public FiniteTimeAction {
public:
    static std::shared_ptr<Show> create();
    Show() : FiniteTimeAction(0.f) {}
    void update(float t) override;
};

class Hide : public FiniteTimeAction {
public:
    static std::shared_ptr<Hide> create();
    Hide() : FiniteTimeAction(0.f) {}
    void update(float t) override;
};

// Runs its actions one after the other.
class Sequence : public FiniteTimeAction {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A... actions) {
        return create(std::vector<ActionPtr>{std::move(actions)...});
    }
    explicit Sequence(std::vector<ActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<float> starts_;
    size_t next_ = 0;  // first child not finished yet
    bool childStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A... actions) {
        return create(std::vector<ActionPtr>{std::move(actions)...});
    }
    explicit Spawn(std::vector<ActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<bool> finished_;
};

// Repeats its action until stopped. The inner action must last longer than zero seconds.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(ActionPtr inner);
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionPtr inner_;
};

}  // namespace engine
