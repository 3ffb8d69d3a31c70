#include "engine/core/Director.h"

#include "engine/app/ProcessState.h"
#include "engine/app/View.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"

namespace engine {
Director& Director::instance() {
    return ProcessState::get<Director>([] { return new Director(); });
}

bool Director::exists() { return ProcessState::has<Director>(); }

Director::Director() = default;

Director::~Director() {
    // Scenes first, while the services their nodes talk to still exist.
    pending_.reset();
    fade_.reset();
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
}

void Director::setOpenGLView(std::shared_ptr<View> view) { view_ = std::move(view); }

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{1480.f, 768.f};
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2{}; }

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    if (!view_) return Vec2{viewPoint.x, getWinSize().height - viewPoint.y};
    return view_->viewToWorld(viewPoint);
}

Vec2 Director::convertToUI(Vec2 worldPoint) const {
    if (!view_) return Vec2{worldPoint.x, getWinSize().height - worldPoint.y};
    return view_->worldToView(worldPoint);
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) { replaceScene(std::move(scene), 0.f); }

void Director::replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds, Color3B fadeColor) {
    if (!scene) return;
    // The latest request wins; it is applied at the end of the current frame.
    pending_ = Change{std::move(scene), fadeSeconds > 0.f ? fadeSeconds : 0.f, fadeColor};
}

Scene* Director::getNextScene() const {
    if (pending_) return pending_->scene.get();
    if (fade_ && !fade_->swapped) return fade_->next.get();
    return nullptr;
}

void Director::swapTo(std::shared_ptr<Scene> next) {
    releaseGameTime();  // a pause belongs to the scene it paused
    std::shared_ptr<Scene> old = std::move(running_);
    dispatcher_.cancelAllTouches(old.get());
    running_ = std::move(next);
    running_->onEnter();
    // The new scene runs before the old one is torn down.
    if (old) {
        old->onExit();
        old->cleanup();
    }
}

void Director::applyPendingChange() {
    if (!pending_) return;
    Change change = std::move(*pending_);
    pending_.reset();
    if (!running_) {
        running_ = std::move(change.scene);
        running_->onEnter();
        return;
    }
    if (change.fade <= 0.f) {
        fade_.reset();
        swapTo(std::move(change.scene));
        return;
    }
    if (fade_ && !fade_->swapped) {
        // Still darkening towards a scene that never entered: aim at the new one instead.
        fade_->next = std::move(change.scene);
        return;
    }
    // A finger already down when the screen starts to fade must not press anything on the scene that is
    // leaving (a close-up opened there would stay marked open in the next one).
    dispatcher_.cancelAllTouches(running_.get());
    fade_ = Fade{std::move(change.scene), change.fade, 0.f, false, change.color};
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    input_.push_back({phase, id, viewPoint, std::nullopt});
}

void Director::queueKey(Key key) { input_.push_back({TouchPhase::Began, 0, Vec2{}, key}); }

void Director::dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    Scene* scene = running_.get();
    // Keep the scene alive: a touch handler may replace it (the replacement waits for the frame's end).
    std::shared_ptr<Scene> keep = running_;
    if (fade_ && phase == TouchPhase::Began) return;  // no new gestures while the screen fades
    const Vec2 world = convertToGL(viewPoint);
    switch (phase) {
        case TouchPhase::Began: dispatcher_.touchBegan(scene, id, viewPoint, world); break;
        case TouchPhase::Moved: dispatcher_.touchMoved(scene, id, viewPoint, world); break;
        case TouchPhase::Ended: dispatcher_.touchEnded(scene, id, viewPoint, world); break;
        case TouchPhase::Cancelled: dispatcher_.touchCancelled(scene, id); break;
    }
}

void Director::deliverQueuedInput() {
    while (!input_.empty()) {
        QueuedTouch t = input_.front();
        input_.pop_front();
        if (t.key) {
            // The handler may replace the scene; keep this one alive while it runs.
            std::shared_ptr<Scene> keep = running_;
            if (keyHandler_ && !fade_) keyHandler_(*t.key);
            continue;
        }
        dispatchTouch(t.phase, t.id, t.viewPoint);
    }
}

void Director::noticeViewResize() {
    const Rect visible{getVisibleOrigin(), getVisibleSize()};
    if (visible.origin == lastVisible_.origin && visible.size == lastVisible_.size) return;
    const bool first = lastVisible_.size.width <= 0.f && lastVisible_.size.height <= 0.f;
    lastVisible_ = visible;
    if (first) return;  // scenes built so far were laid out for this very area
    std::shared_ptr<Scene> keep = running_;
    if (keep) keep->onViewResized();
    if (fade_ && fade_->next) {
        std::shared_ptr<Scene> next = fade_->next;
        next->onViewResized();
    }
    if (pending_ && pending_->scene) {
        std::shared_ptr<Scene> pending = pending_->scene;
        pending->onViewResized();
    }
}

void Director::holdGameTime(const std::shared_ptr<Node>& keepRunning, bool pauseMusic) {
    if (hold_) {
        hold_->keepRunning = keepRunning;
        return;
    }
    hold_ = Hold{keepRunning, pauseMusic};
    Audio& audio = getAudio();
    audio.pauseAllEffects();
    if (pauseMusic) audio.pauseBackgroundMusic();
}

void Director::releaseGameTime() {
    if (!hold_) return;
    const bool music = hold_->music;
    hold_.reset();
    Audio& audio = getAudio();
    audio.resumeAllEffects();
    if (music) audio.resumeBackgroundMusic();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    totalTime_ += dt;
    ++totalFrames_;
    noticeViewResize();
    deliverQueuedInput();
    if (hold_) {
        // Only the kept subtree's time runs; a kept subtree that is gone keeps nothing running.
        const std::shared_ptr<Node> kept = hold_->keepRunning.lock();
        const auto runs = [root = kept.get()](const Node* node) {
            for (const Node* n = node; n && root; n = n->getParent())
                if (n == root) return true;
            return false;
        };
        scheduler_.update(dt, runs);
        actions_.update(dt, runs);
    } else {
        gameTime_ += dt;
        scheduler_.update(dt);
        actions_.update(dt);
    }
    if (fade_) {
        fade_->elapsed += dt;
        if (!fade_->swapped && fade_->elapsed >= fade_->duration * 0.5f) {
            fade_->swapped = true;
            std::shared_ptr<Scene> next = fade_->next;
            swapTo(std::move(next));
            fade_->next.reset();
        }
        if (fade_ && fade_->elapsed >= fade_->duration) fade_.reset();
    }
    applyPendingChange();
    // Everything this frame wrote is saved together: one player action is saved whole or not at all.
    if (store_) store_->commit();
    drawScene();
}

void Director::drawScene() {
    frame_.clear();
    frame_.clearColor = clearColor_;
    frame_.viewOrigin = getVisibleOrigin();
    frame_.viewSize = getVisibleSize();
    frame_.time = static_cast<float>(gameTime_);
    if (view_) {
        frame_.pixelWidth = static_cast<int>(view_->getFrameSize().width);
        frame_.pixelHeight = static_cast<int>(view_->getFrameSize().height);
    }
    if (running_) running_->visit(frame_, VisitState{});
    if (fade_) {
        // Dark towards the middle of the fade, clear again at its end.
        const float half = fade_->duration * 0.5f;
        float alpha = fade_->swapped ? 1.f - (fade_->elapsed - half) / half : fade_->elapsed / half;
        alpha = clampf(alpha, 0.f, 1.f);
        DrawCommand cover;
        cover.kind = DrawCommand::Kind::Solid;
        const Vec2 o = frame_.viewOrigin;
        const Size s = frame_.viewSize;
        cover.bl = o;
        cover.br = Vec2{o.x + s.width, o.y};
        cover.tl = Vec2{o.x, o.y + s.height};
        cover.tr = Vec2{o.x + s.width, o.y + s.height};
        cover.color = Color4B{fade_->color, static_cast<uint8_t>(alpha * 255.f + 0.5f)};
        frame_.commands.push_back(cover);
    }
    Renderer* target = renderer_ ? renderer_ : (view_ ? view_->getRenderer() : nullptr);
    if (target) {
        target->render(frame_);
        if (view_) view_->present();
    }
}

void Director::setAudio(std::shared_ptr<Audio> audio) { audio_ = std::move(audio); }

Audio& Director::getAudio() {
    if (!audio_) audio_ = std::make_shared<RecordingAudio>();
    return *audio_;
}

void Director::setKeyValueStore(std::shared_ptr<KeyValueStore> store) {
    // The store going out leaves its file holding everything, even when someone else keeps it open.
    if (store_) store_->flush();
    store_ = std::move(store);
}

KeyValueStore& Director::getKeyValueStore() {
    if (!store_) store_ = std::make_shared<MemoryKeyValueStore>();
    return *store_;
}

void Director::reset() {
    pending_.reset();
    fade_.reset();
    hold_.reset();
    gameTime_ = 0.0;
    input_.clear();
    keyHandler_ = nullptr;
    if (running_) {
        std::shared_ptr<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
    dispatcher_.removeAllEventListeners();
    actions_.removeAll();
    scheduler_.unscheduleAll();
    view_.reset();
    renderer_ = nullptr;
    audio_.reset();
    store_.reset();
    animating_ = true;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    animationInterval_ = 1.0 / 60.0;
    frame_.clear();
}

}  // namespace engine
