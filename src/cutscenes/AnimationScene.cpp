/*
 * Runs one cutscene from the loading screen to its end. A delayed set-up builds the layout, starts
 * the timeline and schedules a once-a-second update that looks up the entry for the current count.
 * The last frame, the skip button and a layout that cannot be built all lead to one finishing
 * step, while the pause menu leaves by its own. Both exits share a flag, so only the first to come
 * takes effect, and the manager decides what follows.
 */
#include "cutscenes/AnimationScene.h"

#include "app/DesignSettings.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "cutscenes/ManagerAnimationScene.h"
#include "engine/app/Device.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
// Names for the scheduled calls; the update's name is needed again to cancel it on either exit.
constexpr const char* kSetUpKey = "AnimationScene.setUp";
constexpr const char* kUpdateKey = "AnimationScene.update";

void showEntryText(engine::Text* text, const AnimationItemScene& entry) {
    text->setString(Translator::Instance().t(entry.text));
    text->setTextColor(entry.color);
}
}  // namespace

std::shared_ptr<engine::Scene> AnimationScene::createScene() {
    return DesignSettings::createSceneWithLayer(create());
}

std::shared_ptr<AnimationScene> AnimationScene::create() {
    auto layer = std::make_shared<AnimationScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

AnimationScene* AnimationScene::running() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Relies on the cutscene layer being the scene's first child; any other kind of layer there
    // gives null.
    return dynamic_cast<AnimationScene*>(scene->getChildren().front().get());
}

bool AnimationScene::init() {
    engine::Device::setKeepScreenOn(true);
    ServiceProvider::getInstance().getSoundService()->stopAll();
    count_ = 0.f;
    if (std::shared_ptr<engine::Node> loading = engine::LayoutReader::createNode(kLoadingLayout)) {
        addChild(loading, kLoadingZOrder, kLoadingName);
        if (auto* text = dynamic_cast<engine::Text*>(loading->getChildByName("txt")))
            text->setString(Translator::Instance().t("Loading..."));
    }
    // The set-up is put off so that the loading screen can be drawn before the layout is built.
    scheduleOnce([this](float) { setUp(); }, kSetUpDelaySeconds, kSetUpKey);
    return true;
}

void AnimationScene::onViewResized() {
    engine::Layer::onViewResized();
    placeByScreen();
}

void AnimationScene::placeByScreen() {
    engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // The layer is shifted by the scene offset: taking it back gives the screen's own x in this layer's
    // space, on screens narrower and wider than the design alike.
    const float screenLeft = origin.x - DesignSettings::getSceneOffsetX();
    // Only x is changed; the height stays as the layout has it. With origin 0, a visible width of
    // 1000 and a scene offset of 100, the left edge is -100 and the subtitle goes to 400, which is
    // 500 on the screen.
    if (subtitle_) subtitle_->setPosition(screenLeft + visible.width * 0.5f, subtitle_->getPosition().y);
    if (skipButton_) {
        const float height = skipButton_->getContentSize().height;
        skipButton_->setPosition(screenLeft + visible.width, origin.y + visible.height - height * 0.5f);
    }
}

void AnimationScene::setUp() {
    const ManagerAnimationScene& manager = ManagerAnimationScene::getInstance();
    const std::string path = manager.getCurrentAnimationLayer();
    if (path.empty()) return;  // no record: already on the way back to the menu
    std::shared_ptr<engine::Node> layout = engine::LayoutReader::createNode(path);
    if (!layout) {
        // A cutscene whose layout cannot be built would hold the player on the loading screen for ever.
        engine::log("cutscene %d: layout \"%s\" cannot be built; the cutscene is skipped",
                    manager.getCurrentNumber(), path.c_str());
        // Finishing also moves on to whatever follows, just as a completed cutscene does.
        finish();
        return;
    }
    animationNode_ = layout.get();

    subtitle_ = dynamic_cast<engine::Text*>(layout->getChildByName(kSubtitleName));
    if (subtitle_) {
        // Clears any text the layout brings along, so nothing shows before the first entry with
        // text.
        subtitle_->setString("");
        subtitle_->setAnchorPoint({0.5f, 0.5f});
    }
    auto* skipButton = dynamic_cast<engine::Button*>(layout->getChildByName(kSkipButtonName));

    timeline_ = engine::LayoutReader::createTimeline(path);
    addChild(layout, 0, kAnimationNodeName);
    if (timeline_) layout->runAction(timeline_);

    if (skipButton) {
        skipButton->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) skip();
        });
        skipButton_ = skipButton;
        skipButton->setTitleText(Translator::Instance().t("skip"));
    }
    if (timeline_) {
        // The callback is stored in the timeline itself. A shared pointer captured here would make
        // the timeline own itself and never be freed.
        std::weak_ptr<engine::Timeline> weakTimeline = timeline_;
        timeline_->setLastFrameCallFunc([this, weakTimeline] {
            if (auto timeline = weakTimeline.lock()) timeline->clearLastFrameCallFunc();
            finish();
        });
    }
    // The subtitle and the button are known only now, so a resize during loading had nothing to
    // place.
    placeByScreen();
    schedule([this](float) { update(); }, kUpdateSeconds, kUpdateKey);
    // The loading screen lies above the layout by its z-order and would cover the film if it
    // stayed visible.
    if (engine::Node* loading = getChildByName(kLoadingName)) loading->setVisible(false);
    // Playing starts after the last-frame callback is in place, so even a very short timeline can
    // end the scene.
    if (timeline_) timeline_->gotoFrameAndPlay(0, false);
    ServiceProvider::getInstance().getSoundService()->playBackground(manager.getCurrentBackgroundAudio(),
                                                                     false);
    ServiceProvider::getInstance().getAdsService()->onStartAnimationScene();
}

void AnimationScene::update() {
    // The count is still the second being handled, so the first update looks up second 0. It goes
    // up at the end, and a second without an entry yields empty strings that change nothing.
    const AnimationItemScene& entry =
        ManagerAnimationScene::getInstance().getTextByTime(static_cast<int>(count_));
    if (!entry.text.empty()) {
        if (subtitle_) {
            showEntryText(subtitle_, entry);
        } else {
            // An entry without a path falls back to the usual subtitle name. The chosen string is
            // a temporary whose life the reference extends to the end of this block.
            const std::string& path = entry.path.empty() ? std::string(kSubtitleName) : entry.path;
            if (auto* text = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(path, animationNode_)))
                showEntryText(text, entry);
        }
    }
    // Effects are part of the film: they play whatever the music switch says.
    if (!entry.effect.empty()) engine::Director::instance().getAudio().playEffect(entry.effect);
    count_ += 1.f;
}

void AnimationScene::skip() {
    // Finishing does not stop the timeline, so it is stopped here to keep the film from running
    // on.
    if (timeline_) timeline_->stop();
    finish();
}

void AnimationScene::leaveToMenu() {
    // The same flag guards the normal finish, so a skip or last frame arriving after this cannot
    // send the player on to another scene.
    if (finished_) return;
    finished_ = true;
    unschedule(kUpdateKey);
    if (timeline_) timeline_->stop();
    ManagerAnimationScene::getInstance().onLeaveAnimationPlay();
}

void AnimationScene::finish() {
    if (finished_) return;
    // Set before the manager is called, so that a second call made while the scenes change returns
    // at once.
    finished_ = true;
    // Nothing more is shown or heard while the scene fades out.
    unschedule(kUpdateKey);
    ManagerAnimationScene::getInstance().onFinishAnimationPlay(this);
}
