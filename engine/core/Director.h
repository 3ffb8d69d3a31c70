// The Director runs the game's frame loop and holds the engine's per-process services: the scheduler, the
// action manager, the touch dispatcher, the view (frame size and design resolution), the renderer, audio and
// the key-value store.
//
// One frame, in this order: deliver queued input, run schedules, step actions (timelines are actions), apply
// a pending scene change, commit the frame's writes to the key-value store, render. The clock is whatever the caller passes to mainLoop(dt): real time on the
// desktop, fixed steps in tests and the autoplayer.
//
// Scene changes replace the running scene, plainly or through a fade of a given length. A change requested
// inside a callback takes effect after the callback returns (at the end of the frame). With a fade, the old
// scene keeps running while the screen darkens; at half time the new scene enters and the old one is torn
// down; touches are ignored until the fade is over.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ActionManager.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scene;
class View;
class Audio;
class KeyValueStore;

class Director {
public:
    static Director& instance();
    // False before its first use and once a fresh game (ProcessState::reset()) or the exit destroyed it.
    static bool exists();
    ~Director();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    // The view: frame size in pixels, design resolution and policy. Null until the platform or the game
    // creates one.
    View* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(std::shared_ptr<View> view);
    // Size of the design area in world units (the design resolution as the policy adjusted it).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 worldPoint) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // The frame loop stops while the app is in the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Scenes.
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds, Color3B fadeColor = Color3B::black());
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that a requested change or a fade in progress leads to, if any.
    Scene* getNextScene() const;
    bool isInTransition() const { return fade_.has_value() || pending_.has_value(); }

    // Input, queued by the platform and delivered at the start of the next frame.
    enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, Vec2 viewPoint);
    // Delivers one touch event at once (the harness drives input between frames this way).
    void dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint);
    // Keys a desktop or a phone's back button sends; delivered in order with the touches, to the one key
    // handler the game installs (none: keys are dropped).
    enum class Key : uint8_t { Back, ToggleFullscreen };
    void queueKey(Key key);
    using KeyHandler = std::function<void(Key)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

    // One frame of dt seconds. Does nothing while the animation is stopped.
    void mainLoop(float dt);

    // Game time, held while a pause menu is open. The frame loop keeps running (input, fades, drawing), but
    // only the schedules and actions of the nodes under keepRunning (the menu) go on, with the schedules
    // that belong to no node; every other one keeps what it had and continues from there at the release.
    // Sound effects playing now are paused, and the music too when asked; the release resumes them.
    // Holding again while held only moves the kept subtree (one menu replacing another); a scene change
    // releases the hold.
    void holdGameTime(const std::shared_ptr<Node>& keepRunning, bool pauseMusic);
    void releaseGameTime();
    bool isGameTimeHeld() const { return hold_.has_value(); }
    bool isMusicHeld() const { return hold_ && hold_->music; }
    // Seconds of game time so far: the frame loop's time less the time held (the renderer's u_time).
    double getGameTime() const { return gameTime_; }
    // Time the frame loop has run, in seconds.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Rendering: the frame the last mainLoop built, and the renderer it went to (null = none).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    const RenderFrame& lastFrame() const { return frame_; }
    // Builds the frame for the running scene without stepping time (used by renderers of single layouts).
    void drawScene();
    void setClearColor(Color4B color) { clearColor_ = color; }

    // Services.
    void setAudio(std::shared_ptr<Audio> audio);
    Audio& getAudio();
    void setKeyValueStore(std::shared_ptr<KeyValueStore> store);
    KeyValueStore& getKeyValueStore();

    // Tears everything down to a fresh state: scenes, schedules, actions, listeners, input, view, services.
    void reset();

private:
    Director();
    void applyPendingChange();
    void swapTo(std::shared_ptr<Scene> next);
    void deliverQueuedInput();
    // Tells the running scene (and one fading in) when the visible area differs from the last frame's.
    void noticeViewResize();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Scene> running_;
    struct Change {
        std::shared_ptr<Scene> scene;
        float fade = 0.f;
        Color3B color;
    };
    std::optional<Change> pending_;
    struct Fade {
        std::shared_ptr<Scene> next;
        float duration = 0.f;
        float elapsed = 0.f;
        bool swapped = false;
        Color3B color;
    };
    std::optional<Fade> fade_;
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 viewPoint;
        std::optional<Key> key;  // a key press queued between touches instead
    };
    KeyHandler keyHandler_;
    std::deque<QueuedTouch> input_;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    double totalTime_ = 0.0;
    uint64_t totalFrames_ = 0;
    Renderer* renderer_ = nullptr;
    RenderFrame frame_;
    Color4B clearColor_{0, 0, 0, 255};
    std::shared_ptr<Audio> audio_;
    std::shared_ptr<KeyValueStore> store_;
    Rect lastVisible_;  // the visible area the running scene was last told about
    struct Hold {
        std::weak_ptr<Node> keepRunning;
        bool music = false;
    };
    std::optional<Hold> hold_;
    double gameTime_ = 0.0;
};

}  // namespace engine
