// The timeline of a layout file: keyframed tracks that animate named nodes, at a frame rate, with named
// animations (frame ranges). It is an engine action: `node->runAction(timeline)` runs it on that node, the
// action manager steps it once per frame while the node is in a running scene, and the node's cleanup (or its
// destruction) stops it. A timeline never finishes by itself: after a play ends it stays on its node, showing
// the last frame, until it is stopped or its node goes away, and it can be played again at any time.
//
// Tracks name their nodes by dotted paths relative to the node the timeline runs on ("" = that node). A path
// is looked up as it stands first; when that finds nothing it is looked up below each descendant of that
// node, nearest first (breadth first), so a timeline can run on an ancestor of the tree it animates (an
// animation added to a room layer, run on the layer). A track whose node is found nowhere is skipped. Paths
// are looked up again at every runAction and every play or goto, so a play always sees the tree as it is
// then.
//
// Frames advance with time: fps frames per second, times the time speed. Values between two keys follow the
// first key's ease; "visible" and "image" tracks switch at their keys' frames. Tracks touch their nodes only
// while the timeline plays (and once when a play or goto starts), so code may change an animated node once
// the play is over.
//
// The last-frame callback runs when a play reaches its end frame: once for a play that does not loop (which
// then stops playing, staying on that frame), and once per loop for a looping play (at most once per frame
// step; a zero-length looping play calls it at every step). It runs after the frame's values are applied, and
// it may do anything: remove the node, stop the timeline, replace the callback, start another play. The
// timeline and its node are kept alive until the call returns.
//
// Not copyable; a timeline runs on one node at a time. LayoutReader::createTimeline gives a fresh one per
// call, sharing the parsed tracks of the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

namespace internal {
struct TimelineData;
}

class Timeline : public Action {
public:
    static std::shared_ptr<Timeline> create(std::shared_ptr<const internal::TimelineData> data);
    explicit Timeline(std::shared_ptr<const internal::TimelineData> data);
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // Plays from startFrame to the last frame (getDuration()), or from startFrame to endFrame. A looping play
    // starts again at startFrame. Frames are clamped to [0, duration] (an end before the start is logged and
    // taken as the start). May be called before the timeline runs on a node; it then starts playing when it
    // does. The first frame's values are applied at once when the timeline has a node.
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays a named animation's frame range. False (and logged) when the timeline has no such animation.
    bool play(const std::string& animationName, bool loop);
    // Shows one frame without playing; resume() then plays on from it to the last frame, once.
    void gotoFrameAndPause(int frame);
    // Freezes a play on its current frame; resume() continues it. Neither does anything in other states.
    void pause();
    void resume();
    // Ends the timeline's run for good: the nodes keep the values they have, the last-frame callback is
    // dropped (it does not fire), the node is forgotten and the action manager lets go of the timeline at its
    // next step. To play it again, run it on a node again. Also called by the action manager when the node is
    // cleaned up.
    void stop() override;

    // True while frames advance (not when paused, finished or stopped).
    bool isPlaying() const { return state_ == State::Playing; }
    int getCurrentFrame() const;
    // The frame range of the current (or last) play; 0 and the duration before any play.
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // The timeline's last frame index (a file's "duration").
    int getDuration() const;
    float getFps() const;
    // Multiplies the frame rate; 1 = as authored, 0 = frozen. Negative speeds count as 0.
    void setTimeSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }
    float getTimeSpeed() const { return speed_; }

    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> animationNames() const;
    // The node path of every track, in file order (for content checks).
    std::vector<std::string> trackNodePaths() const;

    void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    // Action.
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return stopped_; }

private:
    enum class State : uint8_t { Idle, Playing, Paused, Finished };
    void beginPlay(int startFrame, int endFrame, bool loop);
    void bindTracks();
    void applyFrame(double frame);
    void fireLastFrame();

    std::shared_ptr<const internal::TimelineData> data_;
    std::vector<std::weak_ptr<Node>> bound_;  // per track; expired = skipped
    std::vector<int> shownKey_;               // per track: the key an image track last showed (-1 = none)
    bool bindingStale_ = true;
    State state_ = State::Idle;
    bool loop_ = false;
    int start_ = 0, end_ = 0;
    double frame_ = 0.0;  // fractional: values interpolate between whole frames
    float speed_ = 1.f;
    std::function<void()> lastFrame_;
};

}  // namespace engine
