/*
 * Compares an offered tool with the one the step needs, and either declines it or carries the step
 * through. The animation is prepared first, then the step is recorded and the tool used; the end
 * is reported by a callback that runs on the last frame, or immediately when nothing can be
 * played.
 */
#include "inventory/ListenerListTools.h"

#include "app/ServiceProvider.h"
#include "engine/app/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

namespace {
// A null node gives an empty reference, which later code treats like a window that has gone.
std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}
}  // namespace

ListenerListTools::ListenerListTools(engine::Node* windowNode, std::weak_ptr<IListenerAnimation> listener,
                                     std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> dependency)
    : windowNode_(watch(windowNode)), listener_(std::move(listener)), dependency_(std::move(dependency)) {}

engine::Node* ListenerListTools::getWindowNode() const {
    return windowNode_.lock().get();
}

bool ListenerListTools::onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) {
    if (!dependency_) return false;
    std::shared_ptr<engine::Node> window = windowNode_.lock();
    const ServiceProvider& services = ServiceProvider::getInstance();

    if (toolId != dependency_->toolId) {
        engine::Node* parent = window ? window->getParent() : nullptr;
        engine::Node* grandparent = parent ? parent->getParent() : nullptr;
        // The refusal goes through the hint service; returning false still lets the bar ask the
        // listeners after this one.
        if (auto hints = services.getHintService())
            hints->tryApplyToolOnZoomZone(toolId, dependency_->toolId, grandparent);
        return false;
    }

    if (node) node->setVisible(false);

    std::shared_ptr<engine::Node> animation;
    std::shared_ptr<engine::Timeline> timeline;
    // With the window gone both pointers stay null, which leads to the immediate end below.
    if (window) {
        animation = engine::LayoutReader::createNode(dependency_->animation);
        if (animation) timeline = engine::LayoutReader::createTimeline(dependency_->animation);
    }
    if (animation && timeline) {
        window->addChild(animation, kAnimationZOrder);
        animation->setLocalZOrder(kAnimationLocalZOrder);
        window->runAction(timeline);
    }
    if (!dependency_->sound.empty())
        if (auto sound = services.getSoundService()) sound->playEffect(dependency_->sound);

    // The callback captures weak references and not this slot, which may be destroyed before the
    // last frame. If the window has gone by then, onEnd receives null.
    std::weak_ptr<IListenerAnimation> listener = listener_;
    std::weak_ptr<engine::Node> weakWindow = window;
    std::weak_ptr<engine::Node> weakAnimation = animation;
    auto onLastFrame = [listener, weakWindow, weakAnimation]() {
        if (std::shared_ptr<IListenerAnimation> l = listener.lock()) l->onEnd(weakWindow.lock().get());
        if (std::shared_ptr<engine::Node> played = weakAnimation.lock()) played->setVisible(false);
    };
    if (animation && timeline) {
        // The callback is attached before playback starts, so that the last frame cannot pass
        // without it.
        timeline->setLastFrameCallFunc(onLastFrame);
        timeline->gotoFrameAndPlay(0, false);
    }

    if (std::shared_ptr<IListenerAnimation> l = listener_.lock()) l->onStart();
    // The flag is stored now, not on the last frame, so a window closed during the animation does
    // not lose the step.
    if (auto db = services.getDbService()) db->setBooleanByKey(dependency_->depId, true);
    if (auto tools = services.getToolService())
        if (std::shared_ptr<ToolItem> tool = tools->getToolItemByID(dependency_->toolId))
            tools->tryApply(tool);

    // Without its animation (a layout that cannot be built, or a window already gone) the step would never
    // reach its end and the puzzle would stall on it: it ends at once instead.
    if (!animation || !timeline) {
        if (window)
            engine::log("tool step \"%s\": animation \"%s\" cannot be played; the step ends at once",
                        dependency_->depId.c_str(), dependency_->animation.c_str());
        // Called last, so that onEnd still follows onStart, the stored flag and the use of the
        // tool, as it does after a played animation.
        onLastFrame();
    }
    return true;
}
