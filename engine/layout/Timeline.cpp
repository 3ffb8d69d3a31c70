/*
 * Moves a frame position forward with time and writes the interpolated key values of each track to
 * its node. beginPlay sets the range and marks the bindings stale, step() advances the position
 * and handles the end of the range, and both show the result through applyFrame, which looks the
 * nodes up again when the bindings are stale. Setters and the last-frame callback can run game
 * code that stops or releases the timeline, so the code holds a reference to itself around them
 * and tests stopped_ afterwards.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/NodePath.h"
#include "engine/layout/internal/LayoutTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

using internal::Ease;
using internal::Keyframe;
using internal::Track;
using internal::TrackProperty;

// Frame steps are float seconds; 30 steps of 1/30 s at 30 fps must count as frame 30, not 29.9999.
constexpr double kFrameEpsilon = 1e-3;

// Maps linear progress from 0 to 1 onto the share of the next key to mix in. Step holds the first
// key until the next one takes over. At 0.5, In gives 0.25 and Out 0.75; InOut joins two curves
// there, giving 0.125 at 0.25 and 0.875 at 0.75.
float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Step:
            return 0.f;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return t * (2.f - t);
        case Ease::InOut:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    }
    return t;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to the nearest value, so halfway from 0 to 255 is 128, and clamps before the cast, which
// is undefined for a float outside the byte's range.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(clampf(std::round(lerp(a, b, t)), 0.f, 255.f));
}

// The key at or before the frame (the first key before it starts).
size_t keyAt(const std::vector<Keyframe>& keys, double frame) {
    // Finds the first key past the frame; the one before it is current. With keys at 0, 10 and 20,
    // frame 9.9995 counts as 10.0005 and gives index 1. The keys must be sorted by frame; among
    // equal frames the last wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame + kFrameEpsilon,
                                  [](double f, const Keyframe& k) { return f < k.frame; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// Where between key i and key i + 1 the frame lies, eased; 0 past the last key.
float progress(const std::vector<Keyframe>& keys, size_t i, double frame) {
    // The frame can lie before key i: ahead of the first key, or within the epsilon that keyAt
    // allows. Returning 0 keeps the progress from going negative.
    if (i + 1 >= keys.size() || frame <= keys[i].frame) return 0.f;
    const double span = keys[i + 1].frame - keys[i].frame;
    const float t = static_cast<float>(std::min(1.0, (frame - keys[i].frame) / span));
    return eased(keys[i].ease, t);
}

// A node of a type not tested here is left unchanged.
void setImage(Node& node, const std::string& image) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node))
        sprite->setTexture(image);
    else if (auto* view = dynamic_cast<ImageView*>(&node))
        view->loadTexture(image);
    else if (auto* button = dynamic_cast<Button*>(&node))
        button->loadTextureNormal(image);
    else if (auto* bar = dynamic_cast<LoadingBar*>(&node))
        bar->loadTexture(image);
}

// The queue grows while it is walked, so the loop uses an index, which stays valid when push_back
// reallocates. Each level is tried before the one below it, and the first match wins. The target
// must not be null.
Node* resolveTrackNode(Node* target, const std::string& path) {
    if (Node* node = findNodeByPath(target, path)) return node;
    std::vector<Node*> queue;
    for (const auto& child : target->getChildren()) queue.push_back(child.get());
    for (size_t i = 0; i < queue.size(); ++i) {
        if (Node* node = findNodeByPath(queue[i], path)) return node;
        for (const auto& child : queue[i]->getChildren()) queue.push_back(child.get());
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Timeline> Timeline::create(std::shared_ptr<const internal::TimelineData> data) {
    return std::make_shared<Timeline>(std::move(data));
}

Timeline::Timeline(std::shared_ptr<const internal::TimelineData> data) : data_(std::move(data)) {
    // With an empty set of data in place of null, the other methods can read data_ without a test.
    if (!data_) data_ = std::make_shared<internal::TimelineData>();
    end_ = data_->duration;
}

int Timeline::getDuration() const {
    return data_->duration;
}
float Timeline::getFps() const {
    return data_->fps;
}
int Timeline::getCurrentFrame() const {
    return static_cast<int>(std::floor(frame_ + kFrameEpsilon));
}

bool Timeline::hasAnimation(const std::string& name) const {
    return std::any_of(data_->animations.begin(), data_->animations.end(),
                       [&](const internal::NamedAnimation& a) { return a.name == name; });
}

std::vector<std::string> Timeline::animationNames() const {
    std::vector<std::string> names;
    for (const auto& a : data_->animations) names.push_back(a.name);
    return names;
}

std::vector<std::string> Timeline::trackNodePaths() const {
    std::vector<std::string> paths;
    for (const auto& t : data_->tracks) paths.push_back(t.nodePath);
    return paths;
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, data_->duration, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    beginPlay(startFrame, endFrame, loop);
}

bool Timeline::play(const std::string& animationName, bool loop) {
    for (const auto& a : data_->animations) {
        if (a.name == animationName) {
            beginPlay(a.start, a.end, loop);
            return true;
        }
    }
    log("%s: the timeline has no animation \"%s\"", data_->file.c_str(), animationName.c_str());
    return false;
}

void Timeline::gotoFrameAndPause(int frame) {
    beginPlay(frame, data_->duration, false);
    state_ = State::Paused;
}

void Timeline::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void Timeline::resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

// May be called from a setter while applyFrame is looping; emptying bound_ ends that loop, since
// it tests the size at each turn.
void Timeline::stop() {
    state_ = State::Idle;
    lastFrame_ = nullptr;  // a running call holds its own copy (see fireLastFrame)
    bound_.clear();
    shownKey_.clear();
    bindingStale_ = true;
    Action::stop();
}

void Timeline::beginPlay(int startFrame, int endFrame, bool loop) {
    const int duration = data_->duration;
    // Both ends are clamped before they are compared: with duration 60, a play from 80 to 70
    // becomes 60 to 60 and is not logged as reversed.
    startFrame = std::clamp(startFrame, 0, duration);
    endFrame = std::clamp(endFrame, 0, duration);
    if (endFrame < startFrame) {
        log("%s: a timeline play ends (frame %d) before it starts (frame %d); playing frame %d only",
            data_->file.c_str(), endFrame, startFrame, startFrame);
        endFrame = startFrame;
    }
    start_ = startFrame;
    end_ = endFrame;
    loop_ = loop;
    frame_ = startFrame;
    state_ = State::Playing;
    // Binding again also resets shownKey_, so a new play sets its images even when the key is the
    // same as before.
    bindingStale_ = true;
    if (target_ && !stopped_) {
        std::shared_ptr<Action> self = weak_from_this().lock();
        applyFrame(frame_);
    }
}

void Timeline::startWithTarget(Node* target) {
    // The base call comes first because applyFrame needs the new target_.
    Action::startWithTarget(target);
    bindingStale_ = true;
    // A play asked for before the timeline had a node shows its frame now.
    if (state_ == State::Playing || state_ == State::Paused) applyFrame(frame_);
}

// Holds the nodes weakly, so a track never keeps a removed node alive. A path that finds nothing
// leaves an empty pointer, which applyFrame skips.
void Timeline::bindTracks() {
    bindingStale_ = false;
    const size_t count = data_->tracks.size();
    bound_.assign(count, std::weak_ptr<Node>());
    shownKey_.assign(count, -1);
    if (!target_) return;
    for (size_t i = 0; i < count; ++i)
        if (Node* node = resolveTrackNode(target_, data_->tracks[i].nodePath))
            bound_[i] = node->weak_from_this();
}

void Timeline::applyFrame(double frame) {
    if (!target_) return;
    if (bindingStale_) bindTracks();
    // A node's setter may be overridden by game code that stops this timeline; re-check as we go.
    for (size_t i = 0; i < data_->tracks.size() && i < bound_.size() && !stopped_; ++i) {
        std::shared_ptr<Node> node = bound_[i].lock();
        if (!node) continue;
        const Track& track = data_->tracks[i];
        const size_t k = keyAt(track.keys, frame);
        const Keyframe& key = track.keys[k];
        // Past the last key, next is the key itself. Between linear keys of 0 at frame 10 and 100
        // at frame 20, frame 15 gives t = 0.5 and the value 50. A track needs at least one key, or
        // these indexes fall outside the list.
        const Keyframe& next = track.keys[std::min(k + 1, track.keys.size() - 1)];
        const float t = progress(track.keys, k, frame);
        switch (track.property) {
            case TrackProperty::Position:
                node->setPosition(Vec2{lerp(key.a, next.a, t), lerp(key.b, next.b, t)});
                break;
            case TrackProperty::X:
                node->setPositionX(lerp(key.a, next.a, t));
                break;
            case TrackProperty::Y:
                node->setPositionY(lerp(key.a, next.a, t));
                break;
            case TrackProperty::Scale:
                node->setScale(lerp(key.a, next.a, t));
                break;
            case TrackProperty::ScaleX:
                node->setScaleX(lerp(key.a, next.a, t));
                break;
            case TrackProperty::ScaleY:
                node->setScaleY(lerp(key.a, next.a, t));
                break;
            case TrackProperty::Rotation:
                node->setRotation(lerp(key.a, next.a, t));
                break;
            case TrackProperty::Opacity:
                node->setOpacity(lerpByte(static_cast<uint8_t>(key.a), static_cast<uint8_t>(next.a), t));
                break;
            case TrackProperty::Visible:
                node->setVisible(key.a != 0.f);
                break;
            case TrackProperty::Color:
                node->setColor(Color3B{lerpByte(key.color.r, next.color.r, t),
                                       lerpByte(key.color.g, next.color.g, t),
                                       lerpByte(key.color.b, next.color.b, t)});
                break;
            case TrackProperty::Image:
                // Switching textures costs a cache lookup and a relayout: only when the key changes.
                if (shownKey_[i] != static_cast<int>(k)) {
                    // Recorded before the image is set, because that call may lead to stop(),
                    // which empties shownKey_.
                    shownKey_[i] = static_cast<int>(k);
                    setImage(*node, key.image);
                }
                break;
        }
    }
}

void Timeline::step(float dt) {
    if (stopped_ || state_ != State::Playing || !target_) return;
    // The callback, or a node's setter, may drop the last owners of this timeline or its node.
    std::shared_ptr<Action> self = weak_from_this().lock();
    std::shared_ptr<Node> keepTarget = target_->weak_from_this().lock();
    // For example, 0.5 s at speed 2 and 30 fps advances 30 frames.
    frame_ += static_cast<double>(dt) * speed_ * data_->fps;
    if (frame_ + kFrameEpsilon < end_) {
        applyFrame(frame_);
        return;
    }
    if (loop_) {
        const double period = end_ - start_;
        // Carries the time past the end into the next loop: for 10 to 30, frame 33 becomes 13, and
        // frame 75 becomes 15 after whole loops are dropped. The max covers an end reached within
        // the epsilon, where the difference is slightly negative.
        const double overshoot = std::max(0.0, frame_ - end_);
        frame_ = period > 0.0 ? start_ + std::fmod(overshoot, period) : start_;
    } else {
        // Landing exactly on the end drops any overshoot. The state changes before the values are
        // applied and the callback runs, so a play started from either is not overwritten with
        // Finished.
        frame_ = end_;
        state_ = State::Finished;
    }
    applyFrame(frame_);
    if (!stopped_) fireLastFrame();
}

void Timeline::fireLastFrame() {
    if (!lastFrame_) return;
    // A copy: the callback may replace or clear the one stored here (or stop the timeline) while it runs.
    std::function<void()> callback = lastFrame_;
    callback();
}

}  // namespace engine
